#!/usr/bin/env bash
# Checks scripts/postgres-cluster: two clusters side by side on their own ports and folders, TCP
# logins only with the password file, the password never printed, and stop leaving nothing behind.
#   PostgresClusterTest.sh PATH-TO-postgres-cluster
set -uo pipefail
cluster="$1"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

dirs=()
cleanup() { for d in "${dirs[@]}"; do "$cluster" stop "$d" >/dev/null 2>&1; done; }
trap cleanup EXIT

# Starts a cluster; sets dir, uri and passfile.
start() {
    local out
    out=$("$cluster" start) || { echo "FAIL: start failed" >&2; exit 1; }
    dir=$(bash -c "$out"$'\n''echo "$HALL_PG_DIR"')
    uri=$(bash -c "$out"$'\n''echo "$HALL_TEST_POSTGRES"')
    passfile=$(bash -c "$out"$'\n''echo "$PGPASSFILE"')
    dirs+=("$dir")
    started="$out"
}

query() {  # query URI SQL [extra env...]: the single value, or nothing on failure
    local target="$1" sql="$2"; shift 2
    env "$@" psql -w -X -q -t -A -d "$target" -c "$sql" 2>/dev/null
}

start
first_dir=$dir first_uri=$uri first_passfile=$passfile first_out=$started
start

[[ "$first_dir" != "$dir" ]] || fail "two clusters share the folder $dir"
[[ "${first_uri##*:}" != "${uri##*:}" ]] || fail "two clusters share the port ${uri##*:}"
[[ "$(stat -c %a "$first_dir")" == 700 ]] || fail "the cluster folder is open to others"
[[ "$first_uri" == postgresql://hall@127.0.0.1:* ]] || fail "unexpected base URI $first_uri"

password=$(cut -d: -f5 "$first_passfile")
[[ ${#password} -ge 32 ]] || fail "the password is short or missing from the password file"
grep -qF "$password" <<<"$first_out" && fail "start printed the password"

[[ "$(query "$first_uri/postgres" "SELECT rolsuper FROM pg_roles WHERE rolname = current_user" \
    PGPASSFILE="$first_passfile")" == t ]] || fail "no superuser login with the password file"
[[ "$(query "$uri/postgres" "SELECT 1" PGPASSFILE="$passfile")" == 1 ]] ||
    fail "no login with the second cluster's password file"
# Each cluster has its own password: one's file does not open the other.
[[ -z "$(query "$uri/postgres" "SELECT 1" PGPASSFILE="$first_passfile")" ]] ||
    fail "the first cluster's password opens the second"
[[ -z "$(query "$first_uri/postgres?password=wrong" "SELECT 1" PGPASSFILE=/nonexistent)" ]] ||
    fail "a wrong password is let in over TCP"
[[ -z "$(query "$first_uri/postgres" "SELECT 1" PGPASSFILE=/nonexistent)" ]] ||
    fail "a login without a password is let in over TCP"
[[ "$(query "$first_uri/postgres" "SHOW listen_addresses" PGPASSFILE="$first_passfile")" == 127.0.0.1 ]] ||
    fail "the cluster listens beyond loopback"

not_a_cluster=$(mktemp -d)
"$cluster" stop "$not_a_cluster" 2>/dev/null && fail "stop accepted a folder it did not make"
[[ -d "$not_a_cluster" ]] || fail "stop removed a folder it did not make"
rm -rf "$not_a_cluster"

"$cluster" stop "$first_dir" || fail "stop failed"
[[ ! -e "$first_dir" ]] || fail "stop left $first_dir behind"
(exec 3<>"/dev/tcp/127.0.0.1/${first_uri##*:}") 2>/dev/null && fail "the stopped cluster still listens"
[[ "$(query "$uri/postgres" "SELECT 1" PGPASSFILE="$passfile")" == 1 ]] ||
    fail "stopping one cluster stopped the other"

exit $((failures > 0))
