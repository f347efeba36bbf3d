#!/usr/bin/env bash
# Runs a command beside a throwaway PostgreSQL server of its own: a new cluster in a temporary folder, reached
# only through a socket there (no network port), stopped and removed when the command ends. libpq's
# environment (PGHOST, PGPORT, PGUSER, PGDATABASE) points the command at it. JXC_PG_FSYNC=on: commits durable.
set -euo pipefail
bindir=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
tmp=$(mktemp -d)
as=()
if [ "$(id -u)" -eq 0 ]; then
  chown postgres: "$tmp"  # the server does not run as root
  chmod 711 "$tmp"        # tests that act as an unprivileged user still reach its socket
  as=(runuser -u postgres --)
fi
stop() {
  "${as[@]}" "$bindir/pg_ctl" -D "$tmp/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$tmp"
}
trap stop EXIT
"${as[@]}" "$bindir/initdb" -D "$tmp/data" -U jxc -A trust -E UTF8 --locale=C.UTF-8 --no-sync >/dev/null
# Tests need no durability; a benchmark that measures saves as a shop's server makes them asks for it with
# JXC_PG_FSYNC=on (every commit written through to the disk).
durability="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"
[ "${JXC_PG_FSYNC:-off}" = on ] && durability=""
"${as[@]}" "$bindir/pg_ctl" -D "$tmp/data" -l "$tmp/server.log" -w \
  -o "-k $tmp -c listen_addresses= $durability -c max_connections=300" \
  start >/dev/null
export PGHOST="$tmp" PGPORT=5432 PGUSER=jxc PGDATABASE=postgres
unset PGPASSWORD PGSERVICE
"$@"
