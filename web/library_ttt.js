// The calls the game makes that Emscripten's SDL 1.2 emulation lacks, or makes differently from
// the native libraries, written for this game. Linked with --js-library; each entry here
// stands in for the emulation's own of the same name.
//
// The seam with the emulation: what each replacement is for, and which internals of the
// emulation's `SDL` object it reads. The internals are the emulation's private members, which
// an Emscripten release may rename or drop; TTTSeam.check() looks for each at SDL_Init, and a
// missing one stops the game with its name on the page's error screen. Tested with the
// Emscriptens of Debian 12 (3.1.6), 13 and 14 (6.0).
//
// | replaced             | why                                                | reads             |
// |----------------------|----------------------------------------------------|-------------------|
// | SDL_RWFromConstMem,  | the emulation's streams are numbers, so a close    | rwops             |
// |   SDL_RWFromMem,     |   through the structure (SDL_RWclose) would jump   |                   |
// |   SDL_RWFromFP,      |   through nothing: these are structures whose close |                   |
// |   SDL_FreeRW         |   frees them                                       |                   |
// | TTT_RWFromOwnedMem   | (ours) the platform layer's stream over its bytes   | rwops             |
// | SDL_RWFromFile       | the emulation's hands out a stream for any name    | (its own, kept)   |
// | IMG_LoadTyped_RW     | the browser decodes the picture, asynchronously    | rwops, surfaces,  |
// |                      |                                                    |   makeSurface     |
// | Mix_LoadWAV_RW       | the emulation's never frees the stream it is handed | rwops,            |
// |                      |                                                    |   webAudioAvailable|
// | SDL_DisplayFormat    | a copy, as natively                                | (SDL_ConvertSurface)|
// | SDL_UpperBlit        | the mark pictures swap contents; draws are kept    | surfaces, screen, |
// |                      |   until the flip (TTTScreen)                       |   blitSurface,    |
// |                      |                                                    |   loadRect        |
// | SDL_FillRect         | kept until the flip, like the blits                | surfaces, screen, |
// |                      |                                                    |   loadRect,       |
// |                      |                                                    |   intersectionOfRects, |
// |                      |                                                    |   updateRect,     |
// |                      |                                                    |   translateColorToCSSRGBA |
// | SDL_FreeSurface      | a kept draw's source must outlive the game's free; | surfaces, freeSurface |
// |                      |   a text's surface is kept for its next rendering  |                   |
// | SDL_Flip             | waits for the browser's frame (Asyncify); replays  | surfaces, screen, |
// |                      |   a frame only when it changed, and hands the page |   canvasPool,     |
// |                      |   what it shows (Module.onFrame), and each pass    |   audioContext,   |
// |                      |   (Module.onFlip); waits while the                 |   events          |
// |                      |   page is hidden, its sound suspended (TTTRest)    |                   |
// | TTF_Init, TTF_WasInit,| the texts were rendered at build time by SDL_ttf  | fonts, surfaces,  |
// |   TTF_OpenFontRW,    |   (tools/webtexts.cpp); each text's surface is     |   makeSurface     |
// |                      |   made once                                        |                   |
// |   TTF_RenderText_*   |                                                    |                   |
// | SDL_CreateCursor,    | SDL 1.2's cursor data as a CSS cursor              | (none)            |
// |   SDL_SetCursor,     |                                                    |                   |
// |   SDL_GetCursor,     |                                                    |                   |
// |   SDL_FreeCursor     |                                                    |                   |
// | SDL_Init             | without the emulation's key and unload listeners,  | receiveEvent; it  |
// |                      |   which it adds during its own SDL_Init           |   patches EventTarget.prototype.addEventListener for that call alone |
// | Mix_OpenAudio        | the audio context opened early, in its own task    | openAudioContext  |
// | (audio resume)       | a tap lets the sound out                           | audioContext      |
mergeInto(LibraryManager.library, {
  // ---- Memory streams ----------------------------------------------------------------------
  // The emulation's streams are numbers, not structures, so the game's SDL_RWclose, a macro
  // that calls the structure's close member, would jump through nothing. These are structures
  // whose close member frees them, and the emulation's loaders find them by their address.
  $TTTStreams__deps: ['malloc', 'free'],
  $TTTStreams: {
    // SDL_RWops on wasm32: seek, read, write and close pointers, the type, three words.
    size: 32,
    closeAt: 12,
    closer: 0,
    make: function(entry) {
      if (!TTTStreams.closer) {
        TTTStreams.closer = addFunction(function(stream) {
          TTTStreams.free(stream);
          return 0;
        }, 'ii');
      }
      var stream = _malloc(TTTStreams.size);
      HEAPU8.fill(0, stream, stream + TTTStreams.size);
      HEAP32[(stream + TTTStreams.closeAt) >> 2] = TTTStreams.closer;
      SDL.rwops[stream] = entry;
      TTTStreams.ours[stream] = true;
      return stream;
    },
    ours: {},  // the addresses this library made, apart from the emulation's own numbers
    free: function(stream) {
      var entry = SDL.rwops[stream];
      if (!TTTStreams.ours[stream]) {
        // One of the emulation's: a number, no memory.
        if (entry !== undefined) SDL.rwops[stream] = null;
        return;
      }
      if (entry && entry.fp && entry.autoclose) Module['_fclose'](entry.fp);
      if (entry && entry.owned) _free(entry.bytes);
      delete SDL.rwops[stream];
      delete TTTStreams.ours[stream];
      _free(stream);
    },
  },
  SDL_RWFromConstMem__deps: ['$TTTStreams'],
  SDL_RWFromConstMem: function(mem, size) {
    return TTTStreams.make({ bytes: mem, count: size });
  },
  SDL_RWFromMem: 'SDL_RWFromConstMem',
  // The platform layer's stream over the bytes it read, which it owns (src/platform/web/Stream.cpp),
// with the name of their file, which the picture made of them keeps (TTTScreen.items).
  TTT_RWFromOwnedMem__deps: ['$TTTStreams'],
  TTT_RWFromOwnedMem: function(mem, size, name) {
    return TTTStreams.make({ bytes: mem, count: size, owned: true, name: UTF8ToString(name) });
  },
  // The font is read natively through a stream over its open file; the web build's texts come
  // ready made (below), so only the file is closed.
  SDL_RWFromFP__deps: ['$TTTStreams'],
  SDL_RWFromFP: function(fp, autoclose) {
    return TTTStreams.make({ fp: fp, autoclose: autoclose });
  },
  SDL_FreeRW__deps: ['$TTTStreams'],
  SDL_FreeRW: function(stream) {
    TTTStreams.free(stream);
  },
  // The emulation's own hands out a stream for any name, there or not. The game asks it only for
  // what it says of a file that is not there, and natively no stream comes back for one.
  $TTTEmulatedRWFromFile: LibraryManager.library.SDL_RWFromFile,
  $TTTEmulatedRWFromFile__deps: LibraryManager.library.SDL_RWFromFile__deps,
  SDL_RWFromFile__deps: ['$TTTEmulatedRWFromFile', '$FS'],
  SDL_RWFromFile: function(name, mode) {
    if (!FS.analyzePath(UTF8ToString(name)).exists) return 0;
    return TTTEmulatedRWFromFile(name, mode);
  },

  // ---- Pictures ----------------------------------------------------------------------------
  // Decoded by the browser, from the checked bytes, as the preloaded pictures of the emulation
  // are; the game waits for it, as a native load blocks.
  IMG_LoadTyped_RW__deps: ['$Asyncify', '$TTTStreams'],
  IMG_LoadTyped_RW: function(stream, freesrc, type) {
    // Asyncify calls this again as the game resumes, and only the first call runs the body:
    // the stream is read and freed there, once.
    return Asyncify.handleSleep(function(wakeUp) {
      var entry = SDL.rwops[stream];
      var name = entry && entry.name;
      var bytes = entry && entry.bytes !== undefined ?
          HEAPU8.slice(entry.bytes, entry.bytes + entry.count) : null;
      if (freesrc) TTTStreams.free(stream);
      if (!bytes) {
        wakeUp(0);
        return;
      }
      var options = { colorSpaceConversion: 'none', premultiplyAlpha: 'none' };
      createImageBitmap(new Blob([bytes], { type: 'image/png' }), options).then(function(bitmap) {
        var surface = SDL.makeSurface(bitmap.width, bitmap.height, 0, false, 'png');
        SDL.surfaces[surface].ctx.drawImage(bitmap, 0, 0);
        SDL.surfaces[surface].tttName = name;
        bitmap.close();
        wakeUp(surface);
      }, function() {
        wakeUp(0);
      });
    });
  },
  // The emulation's never frees the stream it is handed.
  $TTTEmulatedLoadWAV: LibraryManager.library.Mix_LoadWAV_RW,
  $TTTEmulatedLoadWAV__deps: LibraryManager.library.Mix_LoadWAV_RW__deps,
  Mix_LoadWAV_RW__deps: ['$TTTEmulatedLoadWAV', '$TTTStreams'],
  Mix_LoadWAV_RW: function(stream, freesrc) {
    var chunk = TTTEmulatedLoadWAV(stream, 0);
    // Without Web Audio the emulation keeps a view of the stream's bytes rather than a copy.
    if (freesrc && SDL.webAudioAvailable()) TTTStreams.free(stream);
    return chunk;
  },
  SDL_DisplayFormat__deps: ['SDL_ConvertSurface'],
  SDL_DisplayFormat: function(surface) {
    var copy = _SDL_ConvertSurface(surface, 0, 0);
    // The copy is the picture the game goes on with: it keeps the file's name.
    if (copy && SDL.surfaces[copy]) SDL.surfaces[copy].tttName = SDL.surfaces[surface].tttName;
    return copy;
  },
  // The game exchanges the two mark pictures by exchanging their surfaces' contents, the
  // pixels pointer among them. The emulation keeps each picture by the surface's address, so a
  // blit looks its source up by the pixels the surface now points at.
  SDL_UpperBlit__deps: ['$TTTScreen'],
  SDL_UpperBlit: function(src, srcrect, dst, dstrect) {
    var pixels = {{{ makeGetValue('src', C_STRUCTS.SDL_Surface.pixels, 'void*') }}};
    var data = SDL.surfaces[src];
    if (data && data.buffer !== pixels) {
      for (var other in SDL.surfaces) {
        if (SDL.surfaces[other] && SDL.surfaces[other].buffer === pixels) {
          src = +other;
          break;
        }
      }
    }
    var from = SDL.surfaces[src];
    // As the emulation blits without a clipping rectangle: the source's rectangle, at its own
    // size, at the destination's corner.
    var sr = srcrect ? SDL.loadRect(srcrect) : { x: 0, y: 0, w: from.width, h: from.height };
    var at = dstrect ? SDL.loadRect(dstrect) : { x: 0, y: 0 };
    TTTScreen.noteBlit(from, sr, at, dst);
    if (!TTTScreen.keeps(dst) || src === SDL.screen) {
      TTTScreen.drawNow(dst);
      return SDL.blitSurface(src, srcrect, dst, dstrect, false);
    }
    if (sr.w === 0 || sr.h === 0) return 0;
    var canvas = from.canvas, alpha = from.alpha / 255;
    TTTScreen.keep(TTTScreen.contentOf(from) + '@' + from.alpha + ':' +
                   [sr.x, sr.y, sr.w, sr.h, at.x, at.y], canvas, function(ctx) {
      var before = ctx.globalAlpha;
      ctx.globalAlpha = alpha;
      ctx.drawImage(canvas, sr.x, sr.y, sr.w, sr.h, at.x, at.y, sr.w, sr.h);
      ctx.globalAlpha = before;
    });
    return 0;
  },
  SDL_BlitSurface: 'SDL_UpperBlit',
  SDL_FillRect__deps: ['$TTTScreen'],
  SDL_FillRect: function(surf, rect, colour) {
    var data = SDL.surfaces[surf];
    if (data.isFlagSet(0x00200000 /* SDL_HWPALETTE */)) colour = data.colors32[colour];
    var r = rect ? SDL.loadRect(rect) : { x: 0, y: 0, w: data.width, h: data.height };
    if (data.clipRect) {
      r = SDL.intersectionOfRects(data.clipRect, r);
      if (rect) SDL.updateRect(rect, r);
    }
    if (r.x <= 0 && r.y <= 0 && r.w >= data.width && r.h >= data.height) {
      if (surf === SDL.screen) TTTScreen.items = [];
      else data.tttItems = [];
    }
    var style = SDL.translateColorToCSSRGBA(colour);
    var fill = function(ctx) {
      ctx.save();
      ctx.fillStyle = style;
      ctx.fillRect(r.x, r.y, r.w, r.h);
      ctx.restore();
    };
    if (TTTScreen.keeps(surf)) {
      TTTScreen.keep('F' + [colour, r.x, r.y, r.w, r.h], null, fill);
    } else {
      TTTScreen.drawNow(surf);
      fill(data.ctx);
    }
    return 0;
  },
  SDL_FreeSurface__deps: ['$TTTScreen'],
  SDL_FreeSurface: function(surf) {
    if (!surf) return;
    var data = SDL.surfaces[surf];
    if (data && data.tttKept) return;  // a text, kept for its next rendering (TTTFonts.made)
    // A canvas the next flip still draws from goes back to the pool only after it: the score
    // numbers are rendered, blitted and freed within one frame.
    if (data && TTTScreen.drawsFrom(data.canvas)) {
      TTTScreen.freed.push(data.canvas);
      data.canvas = null;
    }
    SDL.freeSurface(surf);
  },

  // ---- The screen --------------------------------------------------------------------------
  // The game draws its whole screen on every pass of its loop, most often the same picture
  // again. Its draws onto the screen are kept as a list until the flip, which replays them onto
  // the page's canvas only when the list differs from the one last shown: an unchanged frame
  // costs the browser no painting and no upload. That is exact because every draw of the game
  // overwrites what it covers (the pictures are opaque, the texts keyed), so the same list drawn
  // twice leaves the same picture. A draw onto another surface, or any draw the list cannot
  // describe, first replays what is kept, so every draw still happens in the game's order
  // (docs/DELIBERATE.md, "The web edition replays a frame only when it changed").
  $TTTScreen: {
    keys: [], draws: [], sources: [], freed: [], shown: null, replayed: false, serial: 0,
    changed: true,
    // What the frame shows, for the page to tell its players (Module.onFrame): each picture by
    // its file's name and each text by its words, where they were drawn, the pictures drawn
    // onto other surfaces first (the marks onto the board) among them. Surfaces keep theirs in
    // tttItems.
    // The screen's are noted as they come, and spelt out only for a frame that changed.
    items: [],
    spell: function(from, sr, at) {
      var shown = [{ name: from.tttName, text: from.tttText, x: at.x, y: at.y, w: sr.w,
                     h: sr.h }];
      var inner = from.tttItems || [];
      for (var i = 0; i < inner.length; i++) {
        var it = inner[i];
        shown.push({ name: it.name, text: it.text, x: it.x - sr.x + at.x, y: it.y - sr.y + at.y,
                     w: it.w, h: it.h });
      }
      return shown;
    },
    noteBlit: function(from, sr, at, dst) {
      if (dst === SDL.screen) {
        TTTScreen.items.push(from, sr, at);
        return;
      }
      var to = SDL.surfaces[dst];
      var whole = at.x <= 0 && at.y <= 0 && sr.w >= to.width && sr.h >= to.height;
      var shown = TTTScreen.spell(from, sr, at);
      to.tttItems = whole ? shown : (to.tttItems || []).concat(shown);
    },
    shownItems: function() {
      var all = [], noted = TTTScreen.items;
      for (var i = 0; i < noted.length; i += 3)
        all = all.concat(TTTScreen.spell(noted[i], noted[i + 1], noted[i + 2]));
      return all;
    },
    // What a surface holds, as a key: a text by what was rendered (TTF_RenderText_Solid), any
    // other surface by a serial that each draw onto it renews.
    contentOf: function(data) {
      if (!data.tttKey) data.tttKey = '#' + ++TTTScreen.serial;
      return data.tttKey;
    },
    keeps: function(surf) {
      return surf === SDL.screen && !SDL.surfaces[surf].clipRect;
    },
    keep: function(key, source, draw) {
      TTTScreen.keys.push(key);
      TTTScreen.draws.push(draw);
      if (source) TTTScreen.sources.push(source);
    },
    drawsFrom: function(canvas) {
      return !!canvas && TTTScreen.sources.indexOf(canvas) >= 0;
    },
    replay: function() {
      var ctx = SDL.surfaces[SDL.screen].ctx;
      for (var i = 0; i < TTTScreen.draws.length; i++) TTTScreen.draws[i](ctx);
      TTTScreen.draws = [];
      TTTScreen.sources = [];
      TTTScreen.replayed = true;
      TTTScreen.recycle();
    },
    recycle: function() {
      while (TTTScreen.freed.length) SDL.canvasPool.push(TTTScreen.freed.pop());
    },
    // Before a draw that is made at once onto `surf`.
    drawNow: function(surf) {
      if (surf === SDL.screen || TTTScreen.drawsFrom(SDL.surfaces[surf].canvas)) {
        TTTScreen.replay();
      }
      if (surf === SDL.screen) TTTScreen.keys.push('#now' + ++TTTScreen.serial);
      else SDL.surfaces[surf].tttKey = 0;
    },
    flip: function() {
      var key = TTTScreen.keys.join(';');
      TTTScreen.changed = TTTScreen.replayed || key !== TTTScreen.shown;
      if (TTTScreen.changed) {
        TTTScreen.replay();
        Module['tttPainted'] = (Module['tttPainted'] || 0) + 1;
        if (Module['onFrame']) Module['onFrame'](TTTScreen.shownItems());
      }
      TTTScreen.items = [];
      TTTScreen.shown = key;
      TTTScreen.keys = [];
      TTTScreen.draws = [];
      TTTScreen.sources = [];
      TTTScreen.replayed = false;
      TTTScreen.recycle();
    },
  },

  // ---- Texts -------------------------------------------------------------------------------
  $TTTFonts: {
    started: false,
    misses: [],
    // Each text's surface, made once: the game renders its score numbers anew on every pass,
    // and frees them after the blit, which leaves a kept surface alone (SDL_FreeSurface).
    made: {},
    // A surface of `text`: the pixels SDL_ttf rendered at build time, or, for a text the build
    // did not make, the canvas's own drawing of it (counted in Module.tttTextMisses).
    render: function(made, text, points, r, g, b) {
      if (!made) {
        TTTFonts.misses.push(points + '|' + text);
        Module['tttTextMisses'] = TTTFonts.misses;
        var measure = document.createElement('canvas').getContext('2d');
        measure.font = points + 'px monospace';
        var w = Math.max(1, Math.ceil(measure.measureText(text || ' ').width));
        var drawn = SDL.makeSurface(w, points, 0, false, 'text:' + text);
        var c = SDL.surfaces[drawn].ctx;
        c.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
        c.font = measure.font;
        c.textBaseline = 'bottom';
        c.fillText(text, 0, points);
        return drawn;
      }
      var width = made[0], height = made[1], mask = atob(made[2]);
      var surface = SDL.makeSurface(width, height, 0, false, 'text:' + text);
      var ctx = SDL.surfaces[surface].ctx;
      var image = ctx.createImageData(width, height);
      for (var i = 0; i < width * height; i++) {
        if (mask.charCodeAt(i)) {
          image.data[4 * i] = r;
          image.data[4 * i + 1] = g;
          image.data[4 * i + 2] = b;
          image.data[4 * i + 3] = 255;
        }
      }
      ctx.putImageData(image, 0, 0);
      return surface;
    },
  },
  TTF_Init__deps: ['$TTTFonts'],
  TTF_Init: function() {
    TTTFonts.started = true;
    return 0;
  },
  TTF_WasInit__deps: ['$TTTFonts'],
  TTF_WasInit: function() {
    return TTTFonts.started ? 1 : 0;
  },
  TTF_OpenFontRW__deps: ['SDL_FreeRW'],
  TTF_OpenFontRW: function(stream, freesrc, points) {
    if (freesrc) _SDL_FreeRW(stream);
    SDL.fonts.push({ name: 'arcade', size: points });
    return SDL.fonts.length - 1;
  },
  // Every text the game renders was rendered at build time by SDL_ttf from the font file
  // (tools/webtexts.cpp). Each surface is keyed by what it shows, so that the score numbers,
  // rendered anew every frame, still make the same frame.
  TTF_RenderText_Solid__deps: ['$TTTFonts'],
  TTF_RenderText_Solid: function(font, text, colour) {
    text = UTF8ToString(text);
    // An SDL_Color passed by value arrives as the address of a copy: r, g, b, unused.
    var r = HEAPU8[colour], g = HEAPU8[colour + 1], b = HEAPU8[colour + 2];
    var points = SDL.fonts[font].size;
    var key = points + '|' + r + ',' + g + ',' + b + '|' + text;
    var kept = TTTFonts.made[key];
    if (kept && SDL.surfaces[kept]) return kept;
    var surface = TTTFonts.render((Module['tttTexts'] || {})[key], text, points, r, g, b);
    SDL.surfaces[surface].tttKey = 'T' + key;
    SDL.surfaces[surface].tttText = text;
    SDL.surfaces[surface].tttKept = true;
    TTTFonts.made[key] = surface;
    Module['tttTextsMade'] = (Module['tttTextsMade'] || 0) + 1;
    return surface;
  },
  TTF_RenderText_Shaded: 'TTF_RenderText_Solid',
  TTF_RenderText_Blended: 'TTF_RenderText_Solid',

  // ---- Pointers ----------------------------------------------------------------------------
  // SDL 1.2's cursor data as a CSS cursor: each pixel of the mask is black where the data bit
  // is set and white where it is not; outside the mask, see-through.
  $TTTCursors: { css: [null], current: 0, shown: null },
  SDL_CreateCursor__deps: ['$TTTCursors'],
  SDL_CreateCursor: function(data, mask, w, h, hotX, hotY) {
    var canvas = document.createElement('canvas');
    canvas.width = w;
    canvas.height = h;
    var ctx = canvas.getContext('2d');
    var image = ctx.createImageData(w, h);
    var stride = w >> 3;
    for (var y = 0; y < h; y++) {
      for (var x = 0; x < w; x++) {
        var at = y * stride + (x >> 3), bit = 0x80 >> (x & 7);
        if (!(HEAPU8[mask + at] & bit)) continue;
        var v = (HEAPU8[data + at] & bit) ? 0 : 255;
        var o = 4 * (y * w + x);
        image.data[o] = image.data[o + 1] = image.data[o + 2] = v;
        image.data[o + 3] = 255;
      }
    }
    ctx.putImageData(image, 0, 0);
    TTTCursors.css.push('url(' + canvas.toDataURL() + ') ' + hotX + ' ' + hotY + ', default');
    return TTTCursors.css.length - 1;
  },
  SDL_SetCursor__deps: ['$TTTCursors'],
  SDL_SetCursor: function(cursor) {
    if (!cursor) return;  // SDL 1.2: a null cursor only redraws the current one
    TTTCursors.current = cursor;
    // The game sets its pointer on every pass of its loop: the page's style changes, and costs
    // the browser a new look at it, only when the pointer does.
    var css = TTTCursors.css[cursor] || 'default';
    if (TTTCursors.shown === css) return;
    TTTCursors.shown = css;
    Module['canvas'].style.cursor = css;
  },
  SDL_GetCursor__deps: ['$TTTCursors'],
  SDL_GetCursor: function() {
    return TTTCursors.current;
  },
  SDL_FreeCursor__deps: ['$TTTCursors'],
  SDL_FreeCursor: function(cursor) {
    if (cursor && cursor !== TTTCursors.current) TTTCursors.css[cursor] = null;
  },

  // ---- The page ----------------------------------------------------------------------------
  // The emulation's own SDL_Init, under another name, for ours to call.
  $TTTEmulatedInit: LibraryManager.library.SDL_Init,
  $TTTEmulatedInit__deps: LibraryManager.library.SDL_Init__deps,
  // Started without the emulation's listeners for keys and for unload. The game reads no keys,
  // and those listeners cancel them all, so the page could never be used from the keyboard
  // (Tab to "Start again", the browser's own shortcuts); newer Emscriptens no longer read
  // Module.doNotCaptureKeyboard, which would leave them out. The unload listener would only post
  // a quit that no loop reads any more, and it keeps the page out of the browser's back/forward
  // cache, so that back then forward would lose the match.
  // The emulation's internals this library reads, looked for before the game starts: a renamed
  // one would otherwise fail somewhere later, far from its cause. screen and audioContext are
  // made only once the video mode is set and audio opens.
  $TTTSeam: {
    internals: ['rwops', 'surfaces', 'makeSurface', 'blitSurface', 'loadRect', 'events',
                'intersectionOfRects', 'updateRect', 'translateColorToCSSRGBA', 'freeSurface',
                'canvasPool', 'fonts', 'receiveEvent', 'openAudioContext', 'webAudioAvailable'],
    check: function() {
      for (var i = 0; i < TTTSeam.internals.length; ++i) {
        if (!(TTTSeam.internals[i] in SDL))
          abort('this Emscripten\'s SDL emulation has no SDL.' + TTTSeam.internals[i]);
      }
    },
  },
  SDL_Init__deps: ['$TTTEmulatedInit', '$TTTSeam'],
  SDL_Init: function(flags) {
    TTTSeam.check();
    var listen = EventTarget.prototype.addEventListener;
    var unwanted = ['keydown', 'keyup', 'keypress', 'unload'];
    EventTarget.prototype.addEventListener = function(type, listener) {
      if (listener === SDL.receiveEvent && unwanted.indexOf(type) >= 0) return;
      return listen.apply(this, arguments);
    };
    try {
      return TTTEmulatedInit(flags);
    } finally {
      EventTarget.prototype.addEventListener = listen;
    }
  },
  // Opening an audio context takes a browser long (a fifth of the start on a slow phone), so it
  // is opened in a task of its own as soon as the page has the game's code, rather than within
  // the game's start, where it would hold up the first picture; Mix_OpenAudio finds it open.
  $TTTEmulatedOpenAudio: LibraryManager.library.Mix_OpenAudio,
  $TTTEmulatedOpenAudio__deps: LibraryManager.library.Mix_OpenAudio__deps,
  $TTTEarlyAudio__postset: 'setTimeout(function() { SDL.openAudioContext(); });',
  $TTTEarlyAudio: {},
  Mix_OpenAudio__deps: ['$TTTEmulatedOpenAudio', '$TTTEarlyAudio'],
  Mix_OpenAudio: function(frequency, format, channels, chunksize) {
    return TTTEmulatedOpenAudio(frequency, format, channels, chunksize);
  },
  // The emulation resumes its audio on touchstart, which browsers do not count as the user's
  // gesture, and a tap's default is cancelled, so no click follows it: the sound is let out on
  // the first press of any kind, on its release as well.
  $TTTAudio__postset: 'TTTAudio.listen();',
  $TTTAudio: {
    listen: function() {
      ['pointerup', 'touchend', 'mousedown', 'click', 'keydown'].forEach(function(type) {
        document.addEventListener(type, TTTAudio.resume, true);
      });
    },
    resume: function() {
      var context = SDL.audioContext;
      if (context && context.state === 'suspended') context.resume();
    },
  },

  // ---- The loop ----------------------------------------------------------------------------
  // A page must hand the browser back its thread: each flip waits for the next frame, which
  // paces the game's loop at the display's rate without a change to it.
  // A hidden page rests: the game's loop waits at its flip until the page is shown again, and
  // the sound is suspended meanwhile. The match is as it was when the page comes back.
  $TTTRest__postset: 'document.addEventListener("visibilitychange", TTTRest.changed);',
  $TTTRest: {
    waiting: null, silenced: false,
    changed: function() {
      var context = SDL.audioContext;
      if (document.hidden) {
        if (context && context.state === 'running') {
          TTTRest.silenced = true;
          context.suspend();
        }
        return;
      }
      if (TTTRest.silenced && context) context.resume();
      TTTRest.silenced = false;
      var go = TTTRest.waiting;
      TTTRest.waiting = null;
      if (go) setTimeout(go);
    },
  },
  SDL_Flip__deps: ['$Asyncify', '$TTTScreen', '$TTTAudio', '$callUserCallback', '$TTTRest'],
  SDL_Flip: function(surface) {
    // Asyncify calls this again when the game resumes after the frame: that is no flip.
    if (Asyncify.state !== Asyncify.State.Rewinding) {
      Module['tttFlips'] = (Module['tttFlips'] || 0) + 1;
      TTTScreen.flip();
      // Every pass, changed or not, with whether the game has read every press of a button:
      // the page hands the game its next key press only once the game has read the one before
      // and shown what it made of it. (Motions may wait in the queue meanwhile.)
      if (Module['onFlip']) {
        Module['onFlip'](!SDL.events.some(function(e) {
          return e.type === 'mousedown' || e.type === 'mouseup';
        }));
      }
      // When the first picture was shown, in ms from the page's start: for the page's status
      // and the web tests' report.
      if (!Module['tttFirstPicture']) {
        Module['tttFirstPicture'] = performance.now();
        if (Module['onFirstPicture']) Module['onFirstPicture']();
      }
    }
    return Asyncify.handleSleep(function(wakeUp) {
      // The game resumes from the browser's own callback: when it then ends (QUIT, EXIT), the
      // runtime's exit unwinds with an ExitStatus, which only callUserCallback takes as the
      // normal end it is; thrown on, each console showed it as an uncaught error.
      var resume = function() {
        if (document.hidden) {
          TTTRest.waiting = resume;
          return;
        }
        callUserCallback(function() {
          wakeUp(0);
        });
      };
      // A frame that changed waits for the display; an unchanged one a frame's time on a timer,
      // so that an idle game asks the browser to make no frames at all.
      if (TTTScreen.changed) {
        requestAnimationFrame(resume);
      } else {
        setTimeout(resume, 1000 / 60);
      }
    });
  },
});
