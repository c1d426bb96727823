#!/bin/sh
# Plays a scenario through the whole start, splash screen and consent included, from a save of its own.
# With AD_CONFIG set, a loopback server answers the ad configuration request with that text.
#   services_run.sh DRIVER CONTENT SAVE SCRIPT
set -eu
driver=$1 content=$2 save=$3 script=$4
work=$(mktemp -d)
server=
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work/data"
cp "$save" "$work/data/adventure_208.txt"
flags=
if [ -n "${AD_CONFIG:-}" ]; then
    printf '%s' "$AD_CONFIG" > "$work/reply.json"
    python3 - "$work" <<'PY' &
import http.server, pathlib, sys
work = pathlib.Path(sys.argv[1])
reply = (work / "reply.json").read_bytes()
class Config(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        self.rfile.read(int(self.headers.get("Content-Length", 0)))
        (work / "asked").write_text(self.path)
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)
    def log_message(self, *args):
        pass
server = http.server.HTTPServer(("127.0.0.1", 0), Config)
(work / "port.tmp").write_text(str(server.server_address[1]))
(work / "port.tmp").rename(work / "port")
server.serve_forever()
PY
    server=$!
    i=0
    while [ ! -f "$work/port" ]; do
        i=$((i + 1))
        [ "$i" -gt 100 ] && { echo "the ad configuration server did not start" >&2; exit 1; }
        sleep 0.1
    done
    flags="--ads-url http://127.0.0.1:$(cat "$work/port")"
fi
# A start a second after the save was written, so that no away time is counted.
"$driver" ${DRIVE_FLAGS:-} $flags --content-dir "$content" --data-dir "$work/data" --seed 5 --time 1798761602000 \
    "$script"
if [ -n "${AD_CONFIG:-}" ] && [ ! -f "$work/asked" ]; then
    echo "the game never asked for its ad configuration" >&2
    exit 1
fi
