#!/usr/bin/env python3
"""The installed apps: each edition's manifest names an id of its own, so that both can be
installed side by side, and asks for no orientation, since every layout works upright too.
A manifest's id is resolved against the origin of its start URL, not against the manifest.

    ManifestTest.py SITE_DIR
"""
import json
import sys
import urllib.parse

site = sys.argv[1]
origin = 'https://games.example/'  # any origin the site is served from, at any path
ids = {}
failed = False
for edition, page in (('main', 'index.html'), ('classic', 'classic/index.html')):
    manifest_url = urllib.parse.urljoin(origin + 'site/' + page, 'manifest.webmanifest')
    path = site + '/' + ('classic/' if edition == 'classic' else '') + 'manifest.webmanifest'
    with open(path, encoding='utf-8') as f:
        manifest = json.load(f)
    start = urllib.parse.urljoin(manifest_url, manifest.get('start_url', ''))
    start_origin = '{0.scheme}://{0.netloc}/'.format(urllib.parse.urlsplit(start))
    ids[edition] = urllib.parse.urljoin(start_origin, manifest.get('id', start))
    if manifest.get('orientation', 'any') not in ('any', 'natural'):
        print(f'FAILED: the {edition} edition is locked to {manifest["orientation"]}')
        failed = True
if ids['main'] == ids['classic']:
    print(f'FAILED: both editions have the id {ids["main"]}: only one can be installed')
    failed = True
if not failed:
    print(f'ok: ids {ids["main"]} and {ids["classic"]}, no orientation lock')
sys.exit(1 if failed else 0)
