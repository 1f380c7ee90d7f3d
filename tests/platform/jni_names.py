#!/usr/bin/env python3
"""Compares the JNI entry points of two builds of libquorvel.so.

  jni_names.py LIBRARY:MACHINE LIBRARY:MACHINE

Each library must be a 64-bit little-endian ELF shared object for its machine
(aarch64, x86_64), and both must export the same set of JNI names: JNI_OnLoad,
JNI_OnUnload and every Java_* function, defined, global and visible. Prints
both lists' sizes and the names one has and the other lacks.
"""
import struct
import sys

MACHINES = {"aarch64": 183, "x86_64": 62}
SHT_DYNSYM = 11
STB_GLOBAL, STB_WEAK = 1, 2
STT_FUNC = 2
STV_DEFAULT = 0
SHN_UNDEF = 0


def exported_functions(path):
    """(e_machine, names of the defined, visible functions in .dynsym)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"\x7fELF" or data[4] != 2 or data[5] != 1:
        raise ValueError("%s: not a 64-bit little-endian ELF file" % path)
    e_type, e_machine = struct.unpack_from("<HH", data, 16)
    if e_type != 3:  # ET_DYN
        raise ValueError("%s: not a shared object (type %d)" % (path, e_type))
    e_shoff, = struct.unpack_from("<Q", data, 0x28)
    e_shentsize, e_shnum = struct.unpack_from("<HH", data, 0x3A)

    def section(i):
        return struct.unpack_from("<IIQQQQIIQQ", data, e_shoff + i * e_shentsize)

    names = set()
    for i in range(e_shnum):
        _, sh_type, _, _, sh_offset, sh_size, sh_link, _, _, sh_entsize = section(i)
        if sh_type != SHT_DYNSYM:
            continue
        strtab_offset = section(sh_link)[4]
        for at in range(sh_offset, sh_offset + sh_size, sh_entsize):
            st_name, st_info, st_other, st_shndx = struct.unpack_from("<IBBH", data, at)
            if (st_info >> 4) not in (STB_GLOBAL, STB_WEAK) or (st_info & 0xF) != STT_FUNC:
                continue
            if st_shndx == SHN_UNDEF or (st_other & 3) != STV_DEFAULT:
                continue
            end = data.index(b"\0", strtab_offset + st_name)
            names.add(data[strtab_offset + st_name:end].decode())
    return e_machine, names


def jni_names(names):
    return {n for n in names if n.startswith("Java_") or n in ("JNI_OnLoad", "JNI_OnUnload")}


def main(argv):
    if len(argv) != 3 or any(":" not in a for a in argv[1:]):
        print(__doc__.strip().splitlines()[2].strip())
        return 2
    failures = []
    sets = []
    for arg in argv[1:]:
        path, machine = arg.rsplit(":", 1)
        try:
            e_machine, names = exported_functions(path)
        except (OSError, ValueError) as e:
            print("FAIL %s" % e)
            return 1
        if e_machine != MACHINES[machine]:
            failures.append("%s is for machine %d, not %s (%d)" % (path, e_machine, machine, MACHINES[machine]))
        jni = jni_names(names)
        print("%s (%s): %d JNI names" % (path, machine, len(jni)))
        if "JNI_OnLoad" not in jni:
            failures.append("%s does not export JNI_OnLoad" % path)
        sets.append((path, jni))
    (first, a), (second, b) = sets
    for name in sorted(a - b):
        failures.append("%s exports %s, %s does not" % (first, name, second))
    for name in sorted(b - a):
        failures.append("%s exports %s, %s does not" % (second, name, first))
    for f in failures:
        print("FAIL " + f)
    if failures:
        return 1
    print("the same %d JNI names" % len(a))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
