# The site's last step, once both editions are built: the service worker, its cache named for
# the contents of every file it keeps, with the start of each file's SHA-256; then a gzip copy
# of each file a server may send compressed (scripts/web's server does; web/serve.py).
# The pages and the worker go out without their comments and indentation, which are for their
# readers, not for the wire: 3 KB less each page, compressed.
#   cmake -DSITE=DIR -DWORKER=TEMPLATE [-DPAGES=DIR] -P site.cmake
function(ttt_shrink from to)
  file(READ ${from} text)
  string(PREPEND text "\n")
  string(REGEX REPLACE "<!--([^-]|-[^-])*-->\n?" "" text "${text}")
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
  string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" text "${text}")
  string(REGEX REPLACE "  // [^\n]*" "" text "${text}")
  string(REGEX REPLACE "\n[ \t]+" "\n" text "${text}")
  string(REGEX REPLACE "\n\n+" "\n" text "${text}")
  string(REGEX REPLACE "^\n" "" text "${text}")
  file(WRITE ${to} "${text}")
endfunction()
# Without PAGES, the site's pages are taken as they stand.
if(PAGES)
  foreach(page index.html classic/index.html)
    ttt_shrink(${PAGES}/${page} ${SITE}/${page})
  endforeach()
endif()
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(FILTER files EXCLUDE REGEX "(\\.gz|^sw\\.js)$")
list(SORT files)
set(TTT_FILES "")
set(sums "")
foreach(f IN LISTS files)
  file(SHA256 ${SITE}/${f} sum)
  string(APPEND sums "${f} ${sum}\n")
  if(TTT_FILES)
    string(APPEND TTT_FILES ",\n  ")
  endif()
  string(SUBSTRING ${sum} 0 16 short)  # enough to tell this build's file from another's
  string(APPEND TTT_FILES "'${f}': '${short}'")
endforeach()
string(SHA256 version "${sums}")
string(SUBSTRING ${version} 0 16 TTT_VERSION)
configure_file(${WORKER} ${SITE}/sw.js @ONLY)
ttt_shrink(${SITE}/sw.js ${SITE}/sw.js)

file(GLOB_RECURSE compressible ${SITE}/*.html ${SITE}/*.js ${SITE}/*.wasm ${SITE}/*.data
     ${SITE}/*.webmanifest ${SITE}/*.svg)
foreach(f IN LISTS compressible)
  execute_process(COMMAND gzip -9 -n -c ${f} OUTPUT_FILE ${f}.gz RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${f}: ${failed}")
  endif()
endforeach()
