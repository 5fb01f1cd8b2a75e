#!/usr/bin/env python3
"""Writes the browser build's static folder: the page (index.html, shell.js, manifest, service
worker, icon), the emscripten output (purrmerge.js, .wasm, the packed assets .data) and the tuning
sheets the page fetches from its own origin. The service worker gets the list of files and a version
made from their contents, so a new build replaces the offline copy and an unchanged one keeps it.

usage: web_site.py --build DIR --page DIR --assets DIR --out DIR
"""

import argparse
import hashlib
import json
import os
import shutil
import sys

BUILT = ("purrmerge.js", "purrmerge.wasm", "purrmerge.data")
PAGE = ("index.html", "shell.js", "manifest.webmanifest")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, help="folder holding purrmerge.js/.wasm/.data")
    parser.add_argument("--page", required=True, help="frontends/web/page")
    parser.add_argument("--assets", required=True, help="the game's assets folder")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    os.makedirs(args.out, exist_ok=True)
    files = []
    for name in BUILT:
        source = os.path.join(args.build, name)
        if not os.path.exists(source):
            sys.exit(f"web_site.py: {source} is missing: build the purrmerge_web target first")
        shutil.copy2(source, os.path.join(args.out, name))
        files.append(name)
    for name in PAGE:
        shutil.copy2(os.path.join(args.page, name), os.path.join(args.out, name))
        files.append(name)
    shutil.copy2(os.path.join(args.assets, "sprites", "app_icon.svg"), os.path.join(args.out, "icon.svg"))
    files.append("icon.svg")
    tuning = os.path.join(args.out, "tuning")
    shutil.rmtree(tuning, ignore_errors=True)
    shutil.copytree(os.path.join(args.assets, "tuning"), tuning)
    files += sorted("tuning/" + name for name in os.listdir(tuning))

    digest = hashlib.sha256()
    for name in files:
        with open(os.path.join(args.out, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    with open(os.path.join(args.page, "sw.js")) as f:
        worker = f.read()
    # "./" is the folder's own address, which a browser asks for when the page is installed.
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(["./"] + files))
    with open(os.path.join(args.out, "sw.js"), "w") as f:
        f.write(worker)
    print(f"web_site.py: wrote {len(files) + 1} files to {args.out}")


if __name__ == "__main__":
    main()
