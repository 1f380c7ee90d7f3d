#!/usr/bin/env python3
"""Builds an update set from readable sources: the update server's remote
version file, patch bundles, base packages with their file maps, and the
application package's two version files.

    updpack.py build SOURCE OUT [--stamp FILE]
        SOURCE/update.txt describes the set (below); the step folders beside it
        hold the files. Writes OUT/server/ (qv_android_ResourceVersion.xml.in,
        *.pak bundles, *.map file maps) and OUT/package/ (localVersion.xml.in,
        appVersion.xml). "{BASE_URL}", "{LOGIN_IP}" and "{LOGIN_PORT}" stay in the
        templates for the update server (or a run script) to fill in.
    updpack.py bundle OUT.pak DIR          one bundle of every file below DIR
    updpack.py list FILE.pak|FILE.map      the entries or records, one line each
    updpack.py unpack FILE.pak DIR         the bundle's files back into DIR

update.txt, one setting per line ("#" starts a comment):
    res_path Release_Res               the resource folder (local_res_path)
    app_version 10                     app_local_version of the package
    latest_app VERSION URL SIZE        CodeVersion_last (optional)
    login IP PORT [LANGUAGE]           loginSever
    net_protocol TEXT                  net_protocol_version
    notice_title TEXT / notice_message TEXT / notice TEXT (any number)
    package KEY=VALUE...               localVersion.xml: local_base, local_patch,
                                       update_to, has_copy_res
    base FROM TO FOLDER                a base package with its file map
    patch FROM TO FOLDER               a patch bundle ("-": an empty bundle)
    test KEY=VALUE...                  test_tag values (login_ip, login_port, ...)

Bundle entry: four 32-byte decimal fields (path length, name length, MD5
length, data size, zero padded), then the path (ending in "/"), the name, the
MD5 text and the data. File-map record: six 10-byte decimal fields (begin and
end of the entry in its package, path length, name length, MD5 length, size),
then the path, the name and the MD5 text.
"""
import hashlib
import os
import sys
from xml.sax.saxutils import escape

REMOTE_NAME = "qv_android_ResourceVersion.xml"


def field(value, width):
    text = str(value).encode("ascii")
    if len(text) >= width:
        raise ValueError("number %s does not fit %d bytes" % (value, width))
    return text + b"\0" * (width - len(text))


def collect(folder):
    """(path, name, bytes) of every file below folder, in a stable order."""
    files = []
    for dirpath, dirnames, filenames in os.walk(folder):
        dirnames.sort()
        for name in sorted(filenames):
            full = os.path.join(dirpath, name)
            rel = os.path.relpath(dirpath, folder).replace(os.sep, "/")
            if rel == ".":
                raise ValueError("%s: files must lie in a folder of the step" % full)
            with open(full, "rb") as f:
                files.append((rel + "/", name, f.read()))
    return files


def make_bundle(files):
    """The bundle bytes and the file-map bytes for the files."""
    bundle = bytearray()
    filemap = bytearray()
    for path, name, data in files:
        p, n = path.encode("utf-8"), name.encode("utf-8")
        md5 = hashlib.md5(data).hexdigest().encode("ascii")
        begin = len(bundle)
        bundle += field(len(p), 32) + field(len(n), 32) + field(len(md5), 32) + field(len(data), 32)
        bundle += p + n + md5 + data
        filemap += field(begin, 10) + field(len(bundle), 10) + field(len(p), 10) + field(len(n), 10)
        filemap += field(len(md5), 10) + field(len(data), 10) + p + n + md5
    return bytes(bundle), bytes(filemap)


def read_number(block):
    digits = block.split(b"\0", 1)[0]
    return int(digits) if digits.strip() else 0


def read_bundle(data):
    at, entries = 0, []
    while at < len(data):
        head = data[at:at + 128]
        if len(head) < 128:
            raise ValueError("bundle ends inside a head at %d" % at)
        lengths = [read_number(head[i * 32:(i + 1) * 32]) for i in range(4)]
        at += 128
        texts = []
        for length in lengths[:3]:
            texts.append(data[at:at + length].decode("utf-8", "replace"))
            at += length
        body = data[at:at + lengths[3]]
        at += lengths[3]
        entries.append((texts[0], texts[1], texts[2], body))
    return entries


def read_map(data):
    at, records = 0, []
    while at < len(data):
        head = data[at:at + 60]
        if len(head) < 60:
            raise ValueError("map ends inside a record at %d" % at)
        numbers = [read_number(head[i * 10:(i + 1) * 10]) for i in range(6)]
        at += 60
        texts = []
        for length in numbers[2:5]:
            texts.append(data[at:at + length].decode("utf-8", "replace"))
            at += length
        records.append((numbers[0], numbers[1], numbers[5], texts[0], texts[1], texts[2]))
    return records


def parse_source(path):
    settings = {"notices": [], "bases": [], "patches": [], "package": {}, "test": {}}
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.split("#", 1)[0].strip() if not raw.lstrip().startswith("notice") else raw.strip()
            if not line:
                continue
            key, _, rest = line.partition(" ")
            rest = rest.strip()
            if key in ("base", "patch"):
                parts = rest.split()
                if len(parts) != 3:
                    raise ValueError("%s:%d: %s FROM TO FOLDER" % (path, number, key))
                settings["bases" if key == "base" else "patches"].append(parts)
            elif key == "notice":
                settings["notices"].append(rest)
            elif key in ("package", "test"):
                for item in rest.split():
                    k, _, v = item.partition("=")
                    settings[key][k] = v
            else:
                settings[key] = rest
    return settings


def element(name, text, indent="    "):
    return "%s<%s>%s</%s>\n" % (indent, name, escape(text), name)


def step_xml(kind, step, name, data, filemap, map_name):
    lines = "    <%s>\n" % kind
    lines += element("FromVersion", step[0], "        ")
    lines += element("ToVersion", step[1], "        ")
    lines += element("PatchFile", "{BASE_URL}/" + name, "        ")
    lines += element("PatchFileMD5", hashlib.md5(data).hexdigest(), "        ")
    lines += element("FileSize", str(len(data)), "        ")
    if filemap is not None:
        lines += element("mapFile", "{BASE_URL}/" + map_name, "        ")
        lines += element("mapFileMD5", hashlib.md5(filemap).hexdigest(), "        ")
        lines += element("mapFileSize", str(len(filemap)), "        ")
    return lines + "    </%s>\n" % kind


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(path, mode, **({} if mode == "wb" else {"encoding": "utf-8"})) as f:
        f.write(data)


def build(source, out):
    settings = parse_source(os.path.join(source, "update.txt"))
    server = os.path.join(out, "server")
    package = os.path.join(out, "package")
    steps_xml = ""
    for kind, steps in (("VersionPatch", settings["patches"]), ("VersionBase", settings["bases"])):
        for step in steps:
            files = [] if step[2] == "-" else collect(os.path.join(source, step[2]))
            stem = "%s-%s-%s" % ("base" if kind == "VersionBase" else "patch", step[0], step[1])
            bundle, filemap = make_bundle(files)
            write(os.path.join(server, stem + ".pak"), bundle)
            if kind == "VersionBase":
                write(os.path.join(server, stem + ".map"), filemap)
                steps_xml += step_xml(kind, step, stem + ".pak", bundle, filemap, stem + ".map")
            else:
                steps_xml += step_xml(kind, step, stem + ".pak", bundle, None, None)

    login = settings.get("login", "{LOGIN_IP} {LOGIN_PORT}").split()
    xml = '<?xml version="1.0" encoding="UTF-8"?>\n<ResourceVersion>\n'
    xml += element("PatchFilePos", "{BASE_URL}")
    xml += element("PatchFilePath", "")
    xml += steps_xml
    if "latest_app" in settings:
        version, url, size = settings["latest_app"].split()
        xml += "    <CodeVersion_last>\n" + element("Version", version, "        ")
        xml += element("url", url, "        ") + element("size", size, "        ") + "    </CodeVersion_last>\n"
    xml += "    <loginSever>\n" + element("login_Ip", login[0], "        ") + element("login_Port", login[1], "        ")
    if len(login) > 2:
        xml += element("language", login[2], "        ")
    xml += "    </loginSever>\n"
    xml += element("net_protocol_version", settings.get("net_protocol", ""))
    xml += element("game_notice_title", settings.get("notice_title", ""))
    xml += element("game_notice_message", settings.get("notice_message", ""))
    for notice in settings["notices"]:
        xml += "    <notice>\n" + element("message", notice, "        ") + "    </notice>\n"
    test = settings["test"]
    xml += "    <test_tag>\n"
    xml += element("login_Ip", test.get("login_ip", "{LOGIN_IP}"), "        ")
    xml += element("login_Port", test.get("login_port", "{LOGIN_PORT}"), "        ")
    xml += element("get_client_ip_server_ip", test.get("client_ip_server_ip", "no"), "        ")
    xml += element("get_client_ip_server_port", test.get("client_ip_server_port", "0"), "        ")
    xml += element("test_size", test.get("size", "0"), "        ")
    xml += "    </test_tag>\n</ResourceVersion>\n"
    write(os.path.join(server, REMOTE_NAME + ".in"), xml)

    pkg = settings["package"]
    local = '<?xml version="1.0" encoding="UTF-8"?>\n<LocalVersion>\n'
    local += element("language", pkg.get("language", "zh"))
    local += element("local_base_res_version", pkg.get("local_base", "no"))
    local += element("local_path_res_version", pkg.get("local_patch", "no"))
    local += element("local_res_version", pkg.get("local_patch", "no"))
    local += element("local_res_path", settings.get("res_path", "Release_Res"))
    local += element("version_url", "{BASE_URL}/" + REMOTE_NAME)
    local += element("update_to", pkg.get("update_to", ""))
    local += element("has_copy_res", pkg.get("has_copy_res", "no"))
    local += element("platform_fid", pkg.get("platform_fid", "0"))
    local += element("net_protocol_version", settings.get("net_protocol", "0"))
    local += "</LocalVersion>\n"
    write(os.path.join(package, "localVersion.xml.in"), local)
    app = '<?xml version="1.0" encoding="UTF-8"?>\n<AppVersion>\n'
    app += element("app_local_version", settings.get("app_version", "1")) + "</AppVersion>\n"
    write(os.path.join(package, "appVersion.xml"), app)


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    command = argv[1]
    try:
        if command == "build" and len(argv) >= 4:
            build(argv[2], argv[3])
            if "--stamp" in argv:
                write(argv[argv.index("--stamp") + 1], "built\n")
        elif command == "bundle" and len(argv) == 4:
            bundle, _ = make_bundle(collect(argv[3]))
            write(argv[2], bundle)
        elif command == "list":
            with open(argv[2], "rb") as f:
                data = f.read()
            if argv[2].endswith(".map"):
                for begin, end, size, path, name, md5 in read_map(data):
                    print("%d %d %d %s%s %s" % (begin, end, size, path, name, md5))
            else:
                for path, name, md5, body in read_bundle(data):
                    print("%s%s %d %s" % (path, name, len(body), md5))
        elif command == "unpack" and len(argv) == 4:
            root = os.path.realpath(argv[3])
            for path, name, md5, body in read_bundle(open(argv[2], "rb").read()):
                target = os.path.realpath(os.path.join(root, path.replace("\\", "/"), name))
                if not target.startswith(root + os.sep):
                    raise ValueError("entry %s%s lies outside %s" % (path, name, root))
                write(target, body)
        else:
            print(__doc__, file=sys.stderr)
            return 2
    except (OSError, ValueError) as error:
        print("updpack: %s" % error, file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
