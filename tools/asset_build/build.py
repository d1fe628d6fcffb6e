"""The bookkeeping that every stage shares: what each output is made from, and what is still up to date."""

import collections
import concurrent.futures
import fcntl
import hashlib
import json
import os
import pathlib
import shutil
import subprocess
import tempfile

WORK_FOLDER = ".build"
# Raise this when the tools change what they remember, or what they make of an unchanged source.
STATE_VERSION = 1

Output = collections.namedtuple("Output", "origin key make")


class SourceError(Exception):
    """A fault in the sources, worded for the person who wrote them."""


def digest(*pieces):
    return hashlib.sha1("\0".join(map(str, (STATE_VERSION, *pieces))).encode()).hexdigest()


def signature(path):
    """A value that changes when the file does, or when the folder gains or loses an entry."""
    try:
        if os.path.isdir(path):
            return digest(*sorted(os.listdir(path)))
        status = os.stat(path)
        return f"{status.st_mtime_ns}:{status.st_size}"
    except OSError:
        return "missing"


def run_tool(origin, *command, stdin=None):
    """Runs a program on behalf of the source `origin` and returns what it printed."""
    try:
        result = subprocess.run([str(word) for word in command], input=stdin, capture_output=True)
    except FileNotFoundError:
        raise SourceError(f"{command[0]} is not installed (needed for {origin})") from None
    if result.returncode != 0:
        said = result.stderr.strip() or result.stdout.strip()
        raise SourceError(f"{origin}: {command[0]} failed: {said.decode(errors='replace')}")
    return result.stdout


def replace_file(path, write):
    """Has `write` fill a temporary file, then renames it, so that nobody reads half a file."""
    path.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(dir=path.parent, prefix=".new") as folder:
        temporary = pathlib.Path(folder) / path.name
        write(temporary)
        os.replace(temporary, path)


def in_parallel(function, items):
    """Maps `function` over `items` on every core."""
    with concurrent.futures.ThreadPoolExecutor(os.cpu_count()) as pool:
        return list(pool.map(function, items))


class Build:
    """One run. Stages declare outputs; `finish` makes those whose key changed and removes those no longer declared."""

    def __init__(self, source, output):
        self.source = source
        self.output = output
        self.work = output / WORK_FOLDER
        self.cache = pathlib.Path(os.environ.get("TARNWICK_ASSET_CACHE") or self.work / "cache")
        self._outputs = {}

    def __enter__(self):
        self.work.mkdir(parents=True, exist_ok=True)
        self._lock = open(self.work / "lock", "w")
        fcntl.flock(self._lock, fcntl.LOCK_EX)
        try:
            self._saved = (self.work / "state.json").read_text()
            state = json.loads(self._saved)
        except (OSError, ValueError):
            self._saved, state = "", {}
        self._built = state.get("built", {})
        self._memory = state.get("memory", {}) if state.get("version") == STATE_VERSION else {}
        return self

    def __exit__(self, *_):
        state = json.dumps({"version": STATE_VERSION, "built": self._built, "memory": self._memory})
        if state != self._saved:
            replace_file(self.work / "state.json", lambda path: path.write_text(state))
        self._lock.close()

    def sources(self, folder):
        """Every file under a source folder, as (name within the folder, full path), in a fixed order."""
        root = str(self.source / folder)
        found = []
        for parent, _, names in os.walk(root):
            found += [os.path.join(parent, name) for name in names if not name.startswith(".")]
        return [(path[len(root) + 1:], path) for path in sorted(found)]

    def label(self, path):
        """How messages name a source."""
        return str(path).removeprefix(f"{self.source.parent}/")

    def remember(self, sources, examine):
        """Maps `examine` over source paths. It returns (result, paths read) and runs again only when those change."""
        def is_fresh(source):
            entry = self._memory.get(source)
            return entry and all(signature(path) == known for path, known in entry["read"].items())

        def refresh(source):
            before = signature(source)
            result, read = examine(source)
            self._memory[source] = {"result": result, "read": {**{path: signature(path) for path in read}, source: before}}

        in_parallel(refresh, [source for source in sources if not is_fresh(source)])
        return [self._memory[source]["result"] for source in sources]

    def add(self, name, origin, key, make):
        """Declares an output. `make(path)` writes it, and `key` changes whenever its content would."""
        if name in self._outputs:
            raise SourceError(f"{name} has two sources: {self._outputs[name].origin} and {origin}")
        self._outputs[name] = Output(origin, key, make)

    def add_text(self, name, origin, text):
        self.add(name, origin, digest(text), lambda path: path.write_text(text, encoding="utf-8"))

    def copy(self, name, source):
        self.add(name, self.label(source), signature(source), lambda path: shutil.copyfile(source, path))

    def cached(self, name, make):
        """The cache's file `name`, which holds the hash of its inputs; `make(path)` writes it when it is missing."""
        path = self.cache / name[:2] / name
        if not path.exists():
            replace_file(path, make)
        return path

    def finish(self):
        for name in self._built.keys() - self._outputs.keys():
            self._remove(name)
        in_parallel(self._make, [name for name, output in self._outputs.items()
                                 if self._built.get(name) != output.key or not os.path.exists(f"{self.output}/{name}")])

    def _make(self, name):
        output = self._outputs[name]
        replace_file(self.output / name, output.make)
        self._built[name] = output.key

    def _remove(self, name):
        path = self.output / name
        path.unlink(missing_ok=True)
        del self._built[name]
        for folder in path.parents:
            if not folder.is_dir() or any(folder.iterdir()):
                break
            folder.rmdir()
