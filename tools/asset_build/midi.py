"""Just enough of standard MIDI files to find a tune's length and to let it ring on past its end."""

import struct


def _read_number(data, at):
    value = 0
    while True:
        byte = data[at]
        at += 1
        value = (value << 7) | (byte & 0x7F)
        if byte < 0x80:
            return value, at


def _write_number(value):
    out = [value & 0x7F]
    while value := value >> 7:
        out.append(0x80 | (value & 0x7F))
    return bytes(reversed(out))


def _chunks(data):
    at = 0
    while at + 8 <= len(data):
        kind, size = struct.unpack(">4sI", data[at:at + 8])
        yield kind, data[at + 8:at + 8 + size]
        at += 8 + size


def _events(track):
    """(tick, status, body start, body end) of every event in a track."""
    at, tick, running = 0, 0, 0
    while at < len(track):
        delta, at = _read_number(track, at)
        tick += delta
        status = track[at]
        if status >= 0x80:
            at += 1
            if status < 0xF0:
                running = status
        else:
            status = running
        start = at
        if status == 0xFF:
            at += 1
            size, at = _read_number(track, at)
            at += size
        elif status in (0xF0, 0xF7):
            size, at = _read_number(track, at)
            at += size
        else:
            at += 1 if status & 0xF0 in (0xC0, 0xD0) else 2
        yield tick, status, start, at


class Tune:
    def __init__(self, data):
        chunks = list(_chunks(data))
        if not chunks or chunks[0][0] != b"MThd":
            raise ValueError("not a MIDI file")
        self.header = chunks[0][1]
        self.division = struct.unpack(">H", self.header[4:6])[0]
        if self.division & 0x8000:
            raise ValueError("time code divisions are not supported")
        self.tracks = [body for kind, body in chunks[1:] if kind == b"MTrk"]
        self.end_tick = 0
        self.tempos = []
        for track in self.tracks:
            for tick, status, start, end in _events(track):
                self.end_tick = max(self.end_tick, tick)
                if status == 0xFF and track[start] == 0x51:
                    self.tempos.append((tick, int.from_bytes(track[end - 3:end], "big")))
        # Until the first change a tune runs at the standard 120 beats a minute.
        self.tempos = [(0, 500000)] + sorted(self.tempos, key=lambda change: change[0])

    def seconds(self, tick):
        total, last_tick, tempo = 0.0, 0, 500000
        for change, new_tempo in self.tempos:
            if change >= tick:
                break
            total += (change - last_tick) * tempo / self.division / 1e6
            last_tick, tempo = change, new_tempo
        return total + (tick - last_tick) * tempo / self.division / 1e6

    @property
    def length(self):
        """Seconds from the start to the end of the last track, trailing rests included."""
        return self.seconds(self.end_tick)

    def with_tail(self, seconds):
        """The file, with every track's end moved `seconds` later, so that a render lets the last notes fade."""
        _, tempo = [entry for entry in self.tempos if entry[0] <= self.end_tick][-1]
        extra = round(seconds * 1e6 / tempo * self.division)
        out = [b"MThd" + struct.pack(">I", len(self.header)) + self.header]
        for track in self.tracks:
            events = list(_events(track))
            tick, status, start, _ = events[-1]
            if status != 0xFF or track[start] != 0x2F:
                raise ValueError("a track does not close with its end marker")
            before = events[-2] if len(events) > 1 else (0, 0, 0, 0)
            body = track[:before[3]] + _write_number(self.end_tick - before[0] + extra) + b"\xff\x2f\x00"
            out.append(b"MTrk" + struct.pack(">I", len(body)) + body)
        return b"".join(out)
