#!/usr/bin/env python3
"""Crashes the probe program in one way and reads its dump back with lldb.

The dump must show, as lldb reads it: every thread of the process (the
probe lists them before it crashes), the crashing thread stopped by the
signal with a backtrace through the crashing function, the other threads'
backtraces through their own function, the process id, and every module
with a UUID equal to the GNU build id of the file on disk. In the registers
case the crashing thread's registers hold the values the probe loaded.

With --emulator (a cross build's probe under qemu-user) the dump holds the
crashing thread alone: qemu-user has no ptrace, so the writer cannot stop
and read the other threads, and says so by leaving them out. Its context
comes from the signal frame the emulator gives the handler.
"""
import argparse
import os
import re
import shlex
import shutil
import signal
import struct
import subprocess
import sys

# How the probe crashes -> the signal that ends it and the functions the
# crashing thread's backtrace must pass through, innermost first.
CASES = {
    "null": (signal.SIGSEGV, ["crashByNullStore", "main"]),
    "abort": (signal.SIGABRT, ["abort", "crashByAbort", "main"]),
    "thread-null": (signal.SIGSEGV, ["crashByNullStore", "tthread::thread::wrapper_function"]),
    "thread-overflow": (signal.SIGSEGV, ["overflowStack", "tthread::thread::wrapper_function"]),
    # The connection's name-resolving worker, a thread outside the thread class.
    "dns-overflow": (signal.SIGSEGV, ["overflowStack", "getaddrinfo", "domainname2addr"]),
    "registers": (signal.SIGSEGV, ["crashWithKnownRegisters", "main"]),
}
# Modules every dump of the probe must list.
REQUIRED_MODULES = ["qv_crash_probe", "libquorvel.so", "libc.so.6", "libstdc++.so.6"]
IDLE_THREADS = 3
# An overflow shows the recursion, not a few frames of it.
MIN_OVERFLOW_FRAMES = 100

failures = []


def check(what, ok, detail=""):
    if not ok:
        failures.append(what + (": " + detail if detail else ""))


def build_id_place(data):
    """(offset, length) of the GNU build id in the bytes of an ELF file, or None."""
    if data[:4] != b"\x7fELF" or data[4] != 2:
        return None
    phoff, = struct.unpack_from("<Q", data, 0x20)
    phentsize, phnum = struct.unpack_from("<HH", data, 0x36)
    for i in range(phnum):
        p_type, _, p_offset, _, _, p_filesz, _, p_align = struct.unpack_from("<IIQQQQQQ", data, phoff + i * phentsize)
        if p_type != 4:  # PT_NOTE
            continue
        align = 8 if p_align == 8 else 4
        at, end = p_offset, p_offset + p_filesz
        while at + 12 <= end:
            namesz, descsz, ntype = struct.unpack_from("<III", data, at)
            name = at + 12
            desc = name + (namesz + align - 1) // align * align
            if ntype == 3 and data[name:name + namesz] == b"GNU\0":
                return desc, descsz
            at = desc + (descsz + align - 1) // align * align
    return None


def build_id(path):
    """The GNU build id of an ELF file (hex), or None."""
    with open(path, "rb") as f:
        data = f.read()
    place = build_id_place(data)
    return data[place[0]:place[0] + place[1]].hex() if place else None


def rebuild(path):
    """Gives the file another build id, as a rebuild of changed code would."""
    with open(path, "rb") as f:
        data = bytearray(f.read())
    at, _ = build_id_place(bytes(data))
    data[at] ^= 0xFF
    with open(path, "wb") as f:
        f.write(data)


def run_probe(emulator, probe, work, how):
    proc = subprocess.run(emulator + [probe, work, how], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          text=True, timeout=120)
    facts, registers = {}, {}
    for line in proc.stdout.splitlines():
        if line.startswith("register: "):
            name, value = line[len("register: "):].split()
            registers[name] = int(value, 16)
        elif ": " in line:
            key, value = line.split(": ", 1)
            facts.setdefault(key, value)
    return proc.returncode, facts, registers, proc.stdout


def lldb_output(lldb, dump, commands):
    args = [lldb, "--batch", "--no-lldbinit", "-c", dump]
    for c in commands:
        args += ["-o", c]
    proc = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=240,
                          env=dict(os.environ, LC_ALL="C"))
    # The reader's output by command.
    sections, current = {}, None
    for line in proc.stdout.splitlines():
        m = re.match(r"^\(lldb\) (.*)$", line)
        if m:
            current = m.group(1)
            sections[current] = []
        elif current:
            sections[current].append(line)
    return sections, proc.stdout


def backtraces(lines):
    """bt all output -> {thread index: [function of each frame]}."""
    traces, current = {}, None
    for line in lines:
        m = re.match(r"^\s*\*?\s*thread #(\d+)", line)
        if m:
            current = int(m.group(1))
            traces[current] = []
            continue
        m = re.match(r"^\s*\*?\s*frame #\d+: 0x[0-9a-f]+ (\S+?)`(.*)$", line)
        if m and current is not None:
            traces[current].append(m.group(2))
    return traces


def passes_through(frames, names):
    """True when the frames hold the names in this order (innermost first)."""
    at = 0
    for name in names:
        while at < len(frames) and name not in frames[at]:
            at += 1
        if at == len(frames):
            return False
        at += 1
    return True


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--probe", required=True)
    ap.add_argument("--lldb", required=True)
    ap.add_argument("--work", required=True)
    ap.add_argument("--crash", required=True, choices=sorted(CASES))
    ap.add_argument("--emulator", default="", help="runs the probe: the emulator's command line")
    a = ap.parse_args()
    a.emulator = shlex.split(a.emulator)
    sig, through = CASES[a.crash]

    # The probe runs from a copy of its own, which is "rebuilt" at the end.
    shutil.rmtree(a.work, ignore_errors=True)
    os.makedirs(a.work)
    probe = os.path.join(a.work, os.path.basename(a.probe))
    shutil.copy2(a.probe, probe)
    code, facts, registers, probe_out = run_probe(a.emulator, probe, a.work, a.crash)
    check("the probe ends with " + sig.name, code == -sig, "exit %s, output:\n%s" % (code, probe_out))
    dumps = [f for f in os.listdir(a.work) if f.endswith(".dmp")]
    check("one dump written", len(dumps) == 1, str(dumps))
    if failures or not {"pid", "threads", "crashing"} <= facts.keys():
        return report(a.crash, probe_out)
    threads = set(int(t) for t in facts["threads"].split())
    crashing = int(facts["crashing"])

    dump = os.path.join(a.work, dumps[0])
    commands = ["thread list", "bt all", "image list", "process status"]
    read_registers = "register read -f x " + " ".join(registers)
    if registers:
        commands.append(read_registers)
    sections, raw = lldb_output(a.lldb, dump, commands)
    check("lldb ran every command", all(c in sections for c in ["thread list", "bt all", "image list"]), raw)
    if failures:
        return report(a.crash, raw)

    # thread list: every thread, the crashing one stopped by the signal.
    listed = {}
    for line in sections["thread list"]:
        m = re.match(r"^\s*\*?\s*thread #(\d+): tid = (\d+),.*?(stop reason = (.*))?$", line)
        if m:
            listed[int(m.group(2))] = (int(m.group(1)), m.group(4) or "")
    if a.emulator:
        print("under %s: no ptrace, the dump holds the crashing thread alone" % " ".join(a.emulator))
        threads = {crashing}
    check("every thread is in the dump", set(listed) == threads,
          "process had %s, dump has %s" % (sorted(threads), sorted(listed)))
    check("the crashing thread is stopped by " + sig.name,
          crashing in listed and listed[crashing][1] == "signal " + sig.name, str(listed.get(crashing)))

    # bt all: through the crashing function; the idle threads through theirs.
    traces = backtraces(sections["bt all"])
    crash_frames = traces.get(listed.get(crashing, (0,))[0], [])
    check("the crashing thread's backtrace passes through " + " <- ".join(through),
          passes_through(crash_frames, through), "\n".join(crash_frames[:20]))
    if a.crash in ("thread-overflow", "dns-overflow"):
        deep = sum(1 for f in crash_frames if "overflowStack" in f)
        check("the overflow's backtrace holds the recursion", deep >= MIN_OVERFLOW_FRAMES, "%d frames" % deep)
    idle = sum(1 for frames in traces.values() if passes_through(frames, ["idleThread", "wrapper_function"]))
    check("the waiting threads' backtraces reach their function", idle == (0 if a.emulator else IDLE_THREADS),
          "%d of them" % idle)

    # register read: the values the probe loaded, each at its place in the context.
    read = {}
    for line in sections.get(read_registers, []):
        m = re.match(r"^\s*(\w+) = (0x[0-9a-f]+)$", line)
        if m:
            read[m.group(1)] = int(m.group(2), 16)
    for name, value in registers.items():
        check("register %s holds 0x%x" % (name, value), read.get(name) == value,
              "lldb reads %s" % (hex(read[name]) if name in read else "nothing"))

    # image list: every module with the build id of its file.
    modules = image_list(sections["image list"])
    for name in REQUIRED_MODULES:
        check("module " + name + " is listed", any(os.path.basename(p).startswith(name) for p in modules),
              "\n".join(sorted(modules)))
    for path, uuid in sorted(modules.items()):
        expected = build_id(path) if os.path.exists(path) else None
        check("module " + path + " has its build id", uuid != "" and uuid == expected,
              "dump %r, file %r" % (uuid, expected))

    # process status: the process id.
    status = "\n".join(sections.get("process status", []))
    check("the dump holds the process id", re.search(r"Process %s stopped" % facts["pid"], status) is not None,
          status)

    # After a rebuild the reader must not take the new binary for the old:
    # the module keeps the build id it had when it crashed.
    ran = build_id(probe)
    rebuild(probe)
    sections, raw2 = lldb_output(a.lldb, dump, ["image list"])
    after = image_list(sections.get("image list", [])).get(probe)
    check("a rebuilt binary is not taken for the one that crashed", after == ran,
          "dump shows %r, the crashed binary had %r, the rebuilt one has %r" % (after, ran, build_id(probe)))
    return report(a.crash, raw + raw2)


def image_list(lines):
    """image list output -> {path: UUID as lower-case hex without dashes}."""
    modules = {}
    for line in lines:
        m = re.match(r"^\[\s*\d+\]\s+(?:([0-9A-F]{8}(?:-[0-9A-F]+)+)\s+)?0x[0-9a-f]+\s+(\S+)", line)
        if m:
            modules[m.group(2)] = (m.group(1) or "").replace("-", "").lower()
    return modules


def report(case, output):
    if failures:
        for f in failures:
            print("FAIL " + f)
        print("---- output ----\n" + output)
        print("lldb check %s: %d failed" % (case, len(failures)))
        return 1
    print("lldb check %s: passed" % case)
    return 0


if __name__ == "__main__":
    sys.exit(main())
