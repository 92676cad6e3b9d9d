"""Kill test of an update: see scripts/killupdate.sh."""
import argparse
import http.server
import io
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import zipfile

OLD_VERSION = "1.0.1"
NEW_VERSION = "1.0.2"
PARTS = 1500
PART_BYTES = 2000
# The archives go out this many bytes at a time with a pause after each piece, so a download takes about a second.
PIECE_BYTES = 64 * 1024
PIECE_PAUSE = 0.02
RUN_TIMEOUT = 60
# The new package goes by the name of the downloader's install marker: a server may pick any name, and a kill in
# the unpacking must leave nothing of it moved in however it is called.
NEW_FILE = "complete"


def package(tag, rng, extra):
    files = {}
    for i in range(PARTS):
        files[f"killupdate/part_{i:04d}.bin"] = f"{tag}{i:04d}".encode() + rng.randbytes(PART_BYTES)
    if extra:
        files["killupdate/only_in_new.bin"] = tag.encode() + rng.randbytes(PART_BYTES)
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as archive:
        for name, data in files.items():
            archive.writestr(name, data)
    return files, out.getvalue()


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, replies):
        super().__init__(("127.0.0.1", 0), Handler)
        self.replies = replies
        self.new_sent_at = None


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        body = self.server.replies.get(self.path.split("?")[0])
        if body is None:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        try:
            for at in range(0, len(body), PIECE_BYTES):
                self.wfile.write(body[at:at + PIECE_BYTES])
                self.wfile.flush()
                if body[:2] == b"PK":
                    time.sleep(PIECE_PAUSE)
        except (BrokenPipeError, ConnectionResetError):
            return
        if self.path.startswith("/both/" + NEW_FILE):
            self.server.new_sent_at = time.monotonic()


def version_file(entries):
    items = ", ".join(f'{{"version": "{v}", "update_file": "{f}", "update_size": {n}}}' for v, f, n in entries)
    return f'{{"version_info": [{items}]}}'.encode()


class Rig:
    def __init__(self, build, work, url):
        self.build = build
        self.work = work
        self.url = url

    def start(self, writable, server_path, log):
        command = [os.path.join(self.build, "bin", "game"), "--headless", "--renderer", "null", "--seed", "1",
                   "--frames", "30", "--assets", os.path.join(self.build, "assets"), "--writable", writable + "/"]
        if server_path:
            command += ["--update-server", self.url + server_path]
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
        return subprocess.Popen(command, stdout=log, stderr=subprocess.STDOUT, env=env)

    def play(self, writable, server_path, name):
        """Runs the game to its end; its log."""
        path = os.path.join(self.work, name + ".log")
        with open(path, "wb") as log:
            process = self.start(writable, server_path, log)
            try:
                code = process.wait(RUN_TIMEOUT)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
                code = "a hang"
        text = open(path, encoding="utf-8", errors="replace").read()
        if code != 0:
            raise RuntimeError(f"{name}: the game ended with {code}\n{text[-3000:]}")
        return text


def stored_version(writable):
    path = os.path.join(writable, "UserDefault.xml")
    if not os.path.exists(path):
        return None
    found = re.search(r'<entry key="VERSION">([^<]*)</entry>', open(path, encoding="utf-8", errors="replace").read())
    return found.group(1) if found else None


def installed(writable, old, new):
    """Which package the downloads folder holds whole ("old" or "new"), or why it holds neither."""
    download = os.path.join(writable, "download")
    if os.path.exists(os.path.join(writable, "download.partial")):
        return None, "download.partial is left beside the downloads folder"
    found = {}
    for folder, _, names in os.walk(download):
        for name in names:
            path = os.path.join(folder, name)
            relative = os.path.relpath(path, download).replace(os.sep, "/")
            if relative != "version_info.json":
                found[relative] = open(path, "rb").read()
    for tag, files in (("old", old), ("new", new)):
        if found == files:
            return tag, ""
    strangers = sorted(set(found) - set(old) - set(new))
    torn = sorted(n for n in found if found[n] != old.get(n) and found[n] != new.get(n))
    return None, f"{len(found)} files, neither package whole (not of a package: {strangers[:3]}, torn: {torn[:3]})"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--build", required=True)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    old, old_zip = package("A", rng, False)
    new, new_zip = package("B", rng, True)
    replies = {
        "/old/version_info.json": version_file([(OLD_VERSION, "old.zip", len(old_zip))]),
        "/old/old.zip": old_zip,
        "/both/version_info.json": version_file([(OLD_VERSION, "old.zip", len(old_zip)),
                                                 (NEW_VERSION, NEW_FILE, len(new_zip))]),
        "/both/" + NEW_FILE: new_zip,
    }
    server = Server(replies)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    work = tempfile.mkdtemp(prefix="killupdate.")
    rig = Rig(args.build, work, f"http://127.0.0.1:{server.server_address[1]}")
    failures = []
    try:
        base = os.path.join(work, "base")
        rig.play(base, "/old/", "base")
        state, why = installed(base, old, new)
        if state != "old" or stored_version(base) != OLD_VERSION:
            raise RuntimeError(f"the old package did not install: {why}, VERSION {stored_version(base)}")

        # One whole update, to learn when its archive has arrived and when it is installed.
        timing = os.path.join(work, "timing")
        shutil.copytree(base, timing)
        log_path = os.path.join(work, "timing.log")
        with open(log_path, "wb") as log:
            started = time.monotonic()
            process = rig.start(timing, "/both/", log)
            installed_at = None
            while process.poll() is None and time.monotonic() - started < RUN_TIMEOUT:
                if installed_at is None and b"download success" in open(log_path, "rb").read():
                    installed_at = time.monotonic()
                time.sleep(0.005)
            if process.poll() is None:
                process.kill()
            process.wait()
            ended_at = time.monotonic()
        if installed(timing, old, new)[0] != "new" or stored_version(timing) != NEW_VERSION or installed_at is None:
            raise RuntimeError("the new package did not install in a run that was not killed")
        arrived = server.new_sent_at - started
        install = installed_at - started
        whole = ended_at - started
        print(f"killupdate: archive in after {arrived:.2f} s, installed after {install:.2f} s, run {whole:.2f} s")

        counts = {"old": 0, "new": 0}
        for run in range(args.runs):
            moment = rng.uniform(0, whole) if run % 2 == 0 else rng.uniform(arrived - 0.05, install + 0.05)
            writable = os.path.join(work, f"run{run}")
            shutil.copytree(base, writable)
            with open(os.path.join(work, f"run{run}.log"), "wb") as log:
                process = rig.start(writable, "/both/", log)
                time.sleep(max(moment, 0))
                process.send_signal(signal.SIGKILL)
                process.wait()
            rig.play(writable, "", f"run{run}.next")
            state, why = installed(writable, old, new)
            version = stored_version(writable)
            if state is None:
                failures.append(f"run {run} (killed at {moment:.3f} s): {why}")
            elif version == NEW_VERSION and state != "new":
                failures.append(f"run {run} (killed at {moment:.3f} s): VERSION {version} with the old package")
            else:
                counts[state] += 1
            rig.play(writable, "/both/", f"run{run}.again")
            if installed(writable, old, new)[0] != "new" or stored_version(writable) != NEW_VERSION:
                failures.append(f"run {run} (killed at {moment:.3f} s): a later update did not end with the new package")
            shutil.rmtree(writable)
        print(f"killupdate: {args.runs} kills, the next start ran with the old package {counts['old']} times and "
              f"the new one {counts['new']} times")
    except RuntimeError as error:
        failures.append(str(error))
    finally:
        server.shutdown()
    if failures:
        print("\n".join(failures))
        print(f"killupdate: failed; logs in {work}")
        return 1
    shutil.rmtree(work, ignore_errors=True)
    print("killupdate: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
