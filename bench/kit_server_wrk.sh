#!/usr/bin/env bash
# Load test of kit-server against nginx on 127.0.0.1, both serving the same bytes:
#   (a) the project-record POST of the demo project (/tmb/fetchproject.php), a small reply;
#   (b) a 200 KB creative (GET /vantorads/ads/…).
# Both servers keep their access log on, to a file, so they do comparable work. kit-server
# runs with its default thread count (four per core, at least 64) and nginx with
# `worker_processes auto` (one per core).
#
#     bench/kit_server_wrk.sh [path/to/kit-server]
#
# Default program: build/release/src/server/kit-server. Knobs (environment): WRK_THREADS (4),
# WRK_CONNECTIONS (64), WRK_DURATION (10s), WRK_WARMUP (3s), KIT_SERVER_ARGS (extra options).
# Builds and installs nothing. Exits non-zero only when something cannot be run; the ratio is
# reported, not judged.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
kit_server="${1:-$root/build/release/src/server/kit-server}"
threads="${WRK_THREADS:-4}"
connections="${WRK_CONNECTIONS:-64}"
duration="${WRK_DURATION:-10s}"
warmup="${WRK_WARMUP:-3s}"
creative_link="2001/benchmark-200k.mp4"

fail() {
  echo "kit_server_wrk: $*" >&2
  exit 1
}

need() {
  command -v "$1" >/dev/null 2>&1 || [[ -x "/usr/sbin/$1" ]] ||
    fail "$1 is missing; install the Debian package $2 (apt-get install $2)"
}

need wrk wrk
need nginx nginx-light
need curl curl
need python3 python3
need ss iproute2
nginx_bin="$(command -v nginx || echo /usr/sbin/nginx)"
[[ -x "$kit_server" ]] || fail "no kit-server at $kit_server; build it first (cmake --build build/release --target kit-server) or pass its path"

work="$(mktemp -d "${TMPDIR:-/tmp}/kit-server-wrk.XXXXXX")"
kit_pid=""
nginx_pid=""
cleanup() {
  [[ -n "$kit_pid" ]] && kill "$kit_pid" 2>/dev/null && wait "$kit_pid" 2>/dev/null
  [[ -n "$nginx_pid" ]] && kill "$nginx_pid" 2>/dev/null && wait "$nginx_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

# The demo creatives plus one of 200 KB, in a folder both servers serve from. nginx's workers
# may run as another user, so the folder is readable by all.
make_creatives() {
  mkdir -p "$work/creatives"
  cp -r "$root/resources/KitServer/creatives/." "$work/creatives/"
  mkdir -p "$work/creatives/$(dirname "$creative_link")"
  head -c 204800 /dev/urandom >"$work/creatives/$creative_link"
  chmod -R a+rX "$work"
}

start_kit_server() {
  # shellcheck disable=SC2086  # KIT_SERVER_ARGS is a list of options
  "$kit_server" --demo --port 0 --rate-limit 0 --creatives "$work/creatives" \
    --access-log "$work/kit-server-access.log" ${KIT_SERVER_ARGS:-} \
    >"$work/kit-server.out" 2>"$work/kit-server.err" &
  kit_pid=$!
  for _ in $(seq 100); do
    kit_port="$(sed -n 's|^kit-server: listening on http://127\.0\.0\.1:\([0-9]*\)$|\1|p' \
      "$work/kit-server.out")"
    [[ -n "$kit_port" ]] && return
    kill -0 "$kit_pid" 2>/dev/null || fail "kit-server stopped: $(cat "$work/kit-server.err")"
    sleep 0.1
  done
  fail "kit-server did not say where it listens within 10 s"
}

free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

form() {
  local signature
  signature="$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["UserSignature"])' \
    "$root/resources/VantorInteractive/Tamber/TMBSettings.json")"
  echo "ProjectId=1042&Signature=$signature&Version=0.1.0&Platform=Google"
}

# nginx answers the project record with kit-server's own reply, read here once: body and
# content type.
read_project_reply() {
  curl -sS --fail -o "$work/project-reply" -w '%{content_type}' \
    -d "$(form)" "http://127.0.0.1:$kit_port/tmb/fetchproject.php" >"$work/project-type" ||
    fail "kit-server did not answer the project record"
  grep -qi 'failed\|sorry\|invalid\|mismatch' "$work/project-reply" &&
    fail "kit-server refused the demo project: $(cat "$work/project-reply")"
  grep -q "['\\\$]" "$work/project-reply" &&
    fail "the project record holds a character nginx's return would change"
  return 0
}

start_nginx() {
  nginx_port="$(free_port)"
  mkdir -p "$work/nginx"
  cat >"$work/nginx/nginx.conf" <<EOF
daemon off;
worker_processes auto;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log warn;
events { worker_connections 4096; }
http {
  access_log $work/nginx-access.log;
  client_body_temp_path $work/nginx/body;
  proxy_temp_path $work/nginx/proxy;
  fastcgi_temp_path $work/nginx/fastcgi;
  uwsgi_temp_path $work/nginx/uwsgi;
  scgi_temp_path $work/nginx/scgi;
  types { video/mp4 mp4; video/webm webm; image/png png; image/jpeg jpg; }
  default_type application/octet-stream;
  sendfile on;
  tcp_nodelay on;
  keepalive_requests 1000000;
  server {
    listen 127.0.0.1:$nginx_port;
    location = /tmb/fetchproject.php {
      default_type "$(cat "$work/project-type")";
      return 200 '$(cat "$work/project-reply")';
    }
    location /vantorads/ads/ { alias $work/creatives/; }
  }
}
EOF
  "$nginx_bin" -p "$work/nginx" -e "$work/nginx/error.log" -c "$work/nginx/nginx.conf" \
    2>"$work/nginx/stderr" &
  nginx_pid=$!
  for _ in $(seq 100); do
    curl -s -o /dev/null "http://127.0.0.1:$nginx_port/" && return
    kill -0 "$nginx_pid" 2>/dev/null || fail "nginx stopped: $(cat "$work/nginx/stderr")"
    sleep 0.1
  done
  fail "nginx did not answer within 10 s"
}

# Both servers must send the same bytes, or the comparison means nothing.
check_same_bytes() {
  local server
  for server in "$kit_port" "$nginx_port"; do
    curl -sS --fail -o "$work/project-$server" -d "$(form)" \
      "http://127.0.0.1:$server/tmb/fetchproject.php" || fail "no project record from port $server"
    curl -sS --fail -o "$work/creative-$server" \
      "http://127.0.0.1:$server/vantorads/ads/$creative_link" || fail "no creative from port $server"
  done
  cmp -s "$work/project-$kit_port" "$work/project-$nginx_port" ||
    fail "the two servers answer the project record differently"
  cmp -s "$work/creative-$kit_port" "$work/creative-$nginx_port" ||
    fail "the two servers send different creative bytes"
}

write_scripts() {
  # Prints one line the table is made of: requests/s, p50 and p99 in µs, errors.
  local report='
done = function(summary, latency, requests)
  local errors = summary.errors.connect + summary.errors.read + summary.errors.write +
                 summary.errors.status + summary.errors.timeout
  io.write(string.format("RESULT %.0f %d %d %d\n", summary.requests / (summary.duration / 1e6),
                         latency:percentile(50), latency:percentile(99), errors))
end'
  {
    echo 'wrk.method = "POST"'
    echo "wrk.body = \"$(form)\""
    echo 'wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"'
    echo "$report"
  } >"$work/post.lua"
  echo "$report" >"$work/get.lua"
}

# Each connection to PORT with the bytes it has received so far.
received_by_connection() {
  ss -tinH state established "( sport = :$1 )" | awk '
    /^[0-9]/ { peer = $4; next }
    { n = 0; if (match($0, /bytes_received:[0-9]+/)) n = substr($0, RSTART + 15, RLENGTH - 15)
      print peer, n }' | LC_ALL=C sort
}

# Connections to PORT that sent nothing new over two seconds mid-run: clients the server leaves
# waiting with their request unanswered while it serves others. wrk's latency figures cover only
# the requests that were answered, so they cannot show these.
waiting_clients() {
  received_by_connection "$1" >"$work/received-before"
  sleep 2
  received_by_connection "$1" >"$work/received-after"
  LC_ALL=C join "$work/received-before" "$work/received-after" | awk '$2 == $3' | wc -l
}

# run_wrk SCRIPT PORT PATH: warms up, measures, prints "req/s p50-µs p99-µs errors waiting".
run_wrk() {
  local url="http://127.0.0.1:$2$3"
  wrk -t"$threads" -c"$connections" -d"$warmup" -s "$1" "$url" >/dev/null ||
    fail "wrk could not run against $url"
  (sleep 2 && waiting_clients "$2" >"$work/waiting") &
  local sampler=$!
  wrk -t"$threads" -c"$connections" -d"$duration" -s "$1" "$url" >"$work/wrk.out" ||
    fail "wrk could not run against $url"
  wait "$sampler" || fail "could not look at the connections with ss"
  echo "$(sed -n 's/^RESULT //p' "$work/wrk.out") $(cat "$work/waiting")"
}

millis() {
  awk -v us="$1" 'BEGIN { printf "%.3f", us / 1000 }'
}

columns() {
  printf '%-22s %9s %9s %7s %7s %7s %7s %7s %7s %7s %7s %7s\n' "$@"
}

row() {
  local name="$1" kit ngx ratio
  read -r -a kit <<<"$2"
  read -r -a ngx <<<"$3"
  ratio="$(awk -v a="${kit[0]}" -v b="${ngx[0]}" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')"
  columns "$name" "${kit[0]}" "${ngx[0]}" "$ratio" "$(millis "${kit[1]}")" "$(millis "${ngx[1]}")" \
    "$(millis "${kit[2]}")" "$(millis "${ngx[2]}")" "${kit[3]}" "${ngx[3]}" "${kit[4]}" "${ngx[4]}"
}

make_creatives
start_kit_server
read_project_reply
start_nginx
check_same_bytes
write_scripts

echo "kit-server $kit_server (port $kit_port), nginx $("$nginx_bin" -v 2>&1 | sed 's|.*/||') (port $nginx_port)"
echo "wrk -t$threads -c$connections -d$duration after a $warmup warm-up; $(nproc) cores; project record $(wc -c <"$work/project-reply") B, creative $(wc -c <"$work/creatives/$creative_link") B"
echo
columns "" "req/s" "req/s" "ratio" "p50 ms" "p50 ms" "p99 ms" "p99 ms" errors errors waiting waiting
columns request kit nginx kit/ngx kit nginx kit nginx kit nginx kit nginx
project="/tmb/fetchproject.php"
creative="/vantorads/ads/$creative_link"
row "project record (POST)" "$(run_wrk "$work/post.lua" "$kit_port" "$project")" \
  "$(run_wrk "$work/post.lua" "$nginx_port" "$project")"
row "200 KB creative (GET)" "$(run_wrk "$work/get.lua" "$kit_port" "$creative")" \
  "$(run_wrk "$work/get.lua" "$nginx_port" "$creative")"
echo
echo "errors: wrk's socket errors and non-2xx replies; waiting: of the $connections connections, those that got no reply for 2 s mid-run"
echo "access log lines: kit-server $(wc -l <"$work/kit-server-access.log"), nginx $(wc -l <"$work/nginx-access.log")"
