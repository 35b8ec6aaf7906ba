#!/usr/bin/env python3
"""Writes the hand-made part of the fuzz regression corpus (tests/fuzz/corpus/<target>/): small
valid inputs as seeds and the bad inputs each reader once failed on. Inputs found by
scripts/fuzz are added to the same folders beside these."""
import io
import json
import os
import struct
import zipfile

root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def put(target, name, data):
    folder = os.path.join(root, target)
    os.makedirs(folder, exist_ok=True)
    if isinstance(data, str):
        data = data.encode()
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def bundle(entries, index=None):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        if index is None:
            index = {"bundle": "fuzz.bundle", "format": 1, "assets": [
                {"name": n, "kind": k, "entry": "assets/%d" % i, **({"meta": m} if m else {})}
                for i, (n, k, _, m) in enumerate(entries)]}
        z.writestr("index.json", index if isinstance(index, str) else json.dumps(index))
        for i, (_, _, body, _) in enumerate(entries):
            z.writestr("assets/%d" % i, body)
    return out.getvalue()


def wav(chunks):
    body = b"WAVE" + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body


fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, 8000, 8000, 1, 8)
deep = "[" * 30000
deep_objects = '{"a":' * 20000

# Saved-data store.
put("saved_data_store", "valid", '{"UserDataList":[{"Key":"Day","StrVar":null,"IntVar":3,"FloatVar":0.5}]}')
put("saved_data_store", "array-brace", "[}")
put("saved_data_store", "list-brace", '{"UserDataList":[}')
put("saved_data_store", "deep-arrays", deep)
put("saved_data_store", "deep-objects", deep_objects)
put("saved_data_store", "nan", '{"UserDataList":[{"Key":"a","FloatVar":NaN},{"Key":"b","FloatVar":-Infinity}]}')
put("saved_data_store", "float-out-of-range", '{"UserDataList":[{"Key":"a","FloatVar":1E+39,"IntVar":1E+30}]}')
put("saved_data_store", "cut-off", '{"UserDataList":[{"Key":"Da')

# Data-manager file: arbitrary and empty-ish enciphered lengths.
put("data_manager_file", "short", b"\x01\x02\x03")
put("data_manager_file", "length-word-huge", b"\x00" * 8 + b"\xff\xff\xff\x7f")
put("data_manager_file", "plain", '{"levels":[1,2,3]}')

# Configuration tables.
put("config_tables", "array", '[{"id":1,"name":"a","formulationIDs":[1,2]}]')
put("config_tables", "object", 'x{"Datas":[{"id":2,"showType":1}]}trailing')
put("config_tables", "deep", deep)
put("config_tables", "int-from-float", '[{"id":1e30,"startRank":-1e300}]')
put("config_tables", "keyed", 'a:k1,b^a:k2,c^a:,^')

# Bundle list.
put("bundle_list", "valid", "3|abc\ndata/config.bundle|data/config.bundle|" + "0" * 32 + "|120|2\n")
put("bundle_list", "escape", "3|abc\nx|../../etc/passwd|" + "0" * 32 + "|1\n")
put("bundle_list", "huge-size", "3|abc\nx|x|" + "0" * 32 + "|99999999999999999999999\n")

# Bundles from bytes.
template = json.dumps({"name": "Root", "children": [{"name": "A"}]})
put("bundle_bytes", "valid", bundle([("Root", "template", template, None),
                                     ("t", "text", "hello", None),
                                     ("clip", "audio", wav([fmt, b"data" + struct.pack("<I", 4) + b"\x80" * 4]), None)]))
put("bundle_bytes", "index-name-number", bundle([], {"bundle": 7, "assets": [{"name": 1, "kind": "text"}]}))
put("bundle_bytes", "index-kind-number", bundle([], {"bundle": "b", "assets": [{"name": "a", "kind": [], "entry": 3}]}))
put("bundle_bytes", "wav-size-wrap", bundle([("clip", "audio", wav([fmt, b"LIST" + struct.pack("<I", 0xFFFFFFF8) + b"\0" * 8,
                                                                     b"data" + struct.pack("<I", 2) + b"\0\0"]), None)]))
put("bundle_bytes", "font-size-huge", bundle([("f", "font", b"\0" * 16, {"size": 1e30, "face": -5})]))
put("bundle_bytes", "material-types", bundle([("m", "material", json.dumps({"effect": 3, "keywords": [1], "floats": {"a": 1e300}, "textures": {"t": 5}}), None)]))
put("bundle_bytes", "atlas-types", bundle([("a", "atlas", json.dumps({"tag": 1, "pages": [], "sprites": [{"name": 2, "page": -1}, {"page": 1e20}]}), None)]))
put("bundle_bytes", "sprite-ppu", bundle([("s", "sprite", json.dumps({"texture": "t", "rect": [0, 0, 1, 1], "ppu": 1e300}), None)]))
put("bundle_bytes", "deep-template", bundle([("Root", "template", deep, None)]))
# A stored entry whose headers claim 4 GB.
small = bundle([("t", "text", "abc", None)])
z = io.BytesIO()
with zipfile.ZipFile(z, "w", zipfile.ZIP_STORED) as zz:
    zz.writestr("index.json", json.dumps({"bundle": "b", "assets": [{"name": "t", "kind": "text", "entry": "e"}]}))
    zz.writestr("e", "abc")
for name, claim in (("claims-4gb", 0xFFFFFFF0), ("claims-200mb", 200 << 20)):
    raw = bytearray(z.getvalue())
    for sig, off in ((b"PK\x03\x04", 22), (b"PK\x01\x02", 24)):
        at = raw.rfind(sig)
        raw[at + off:at + off + 4] = struct.pack("<I", claim)
    put("bundle_bytes", name, bytes(raw))

# XXTEA.
put("xxtea_decipher", "short", b"k" * 16 + b"\x01\x02\x03")
put("xxtea_decipher", "words", b"k" * 16 + b"\x00" * 12)

# Templates and scenes.
put("templates_scenes", "valid", json.dumps({"name": "Root", "layer": 5, "transform": {"position": [1, 2, 3]},
                                             "children": [{"name": "Child", "active": False}]}))
put("templates_scenes", "name-number", '{"name":1}')
put("templates_scenes", "scene-name-number", '{"name":5,"roots":[{"name":"A"}]}')
put("templates_scenes", "float-out-of-range", '{"name":"A","transform":{"position":[1e300,0,0]},"layer":1e30}')
put("templates_scenes", "asset-escape", json.dumps({"name": "A", "components": [{"type": "Image", "fields": {"sprite": "Textures/../../../../x"}}]}))
put("templates_scenes", "deep-children", '{"children":[' * 20000 + "{}" + "]}" * 20000)

# Stored preferences.
put("stored_preferences", "valid", json.dumps({"a": {"t": "i", "v": 1}, "b": {"t": "f", "v": 0.5}, "c": {"t": "s", "v": "x"}}))
put("stored_preferences", "kind-number", '{"a":{"t":1,"v":1}}')
put("stored_preferences", "int-huge", '{"a":{"t":"i","v":1e30},"b":{"t":"i","v":99999999999}}')
put("stored_preferences", "float-huge", '{"a":{"t":"f","v":1e300}}')
put("stored_preferences", "deep", deep)

# Native answers.
put("native_answer", "valid", '{"code":"0","token":"abc","userInfo":"{userName=Li, password=x1}"}')
put("native_answer", "deep", deep)
put("native_answer", "cut-off", '{"token":"abc"')
put("native_answer", "pairs-spaces", "{token = abc}")
put("native_answer", "query", "token=abc&uid=1")
put("native_answer", "many-equals", "a=" * 50000)
put("native_answer", "nested-strings", json.dumps({"a": json.dumps({"b": json.dumps({"sessionKey": "s"})})}))

# Device profiles.
put("device_profile", "valid", '{"answerDelaySeconds":0.2,"ads":{"answerVideo":false}}')
put("device_profile", "ads-text", '{"ads":"x"}')
put("device_profile", "delay-text", '{"answerDelaySeconds":"x"}')
put("device_profile", "delay-huge", '{"answerDelaySeconds":1e300,"startGame":{"delaySeconds":-1}}')
put("device_profile", "redeem-types", '{"tools":{"redeemCodes":[1,{"id":"x","code":2}]}}')
put("device_profile", "removed-member", '{"ads":null}')
put("device_profile", "deep", deep)

# Game server answers.
put("server_answer", "login", json.dumps({"code": 0, "msg": "ok", "data": {
    "uid": 10001, "shortId": "a1", "isNewPlayer": True, "isDataUploaded": False, "isNewDevice": False,
    "userId": "u", "attachment": "", "token": "t0k", "userExt": "{}", "openId": "o", "lobby": 2,
    "haroute": [1, 2], "lobbyHost": "h", "param": "p"}}))
put("server_answer", "player-data", json.dumps({"code": 0, "data": {
    "uid": 5, "data": {"LevelData": "{\"a\":1}", "Bag": "[]"}, "version": {"LevelData": 3, "Bag": 1},
    "list": [{"attachment": "x", "userId": "u"}], "Keys": ["a"], "nowTime": 1767000000000,
    "exists": True, "state": 1, "timeUnReg": 0, "deviceId": "d"}}))
put("server_answer", "error-code", '{"code":1006,"msg":"token invalid"}')
put("server_answer", "wrong-types", json.dumps({"code": 0, "msg": None, "data": {
    "uid": "1", "token": 5, "haroute": [1, "x"], "data": {"a": 1, "b": "ok"},
    "version": {"a": "1", "b": 1e40, "c": 2}, "list": [1, {"userId": 2}], "nowTime": 1.5,
    "state": 99999999999, "exists": "yes"}}))
put("server_answer", "code-as-text", '{"code":"0","data":{"nowTime":1}}')
put("server_answer", "code-out-of-range", '{"code":18446744073709551615,"msg":1}')
put("server_answer", "data-not-object", '{"code":0,"data":[1,2]}')
put("server_answer", "html", "<html><body>portal</body></html>")
put("server_answer", "cut-off", '{"code":0,"data":{"token":"abc')
put("server_answer", "deep", '{"code":0,"data":' + deep_objects)
