#!/bin/bash
# Usage: scripts/with-olad.sh COMMAND [ARGS...]   (runs COMMAND beside a private olad: own config folder, free port, dummy output only)
#        scripts/with-olad.sh --stop | --start     (from inside COMMAND: stops or restarts that olad)
#        scripts/with-olad.sh --freeze | --thaw    (from inside COMMAND: stops olad's process with
#                                                   SIGSTOP, so that it keeps its connections but
#                                                   reads nothing, or lets it run on)
#        scripts/with-olad.sh --small-buffers      (from inside COMMAND, in a private network only:
#                                                   gives new TCP sockets 4 KiB buffers and restarts
#                                                   olad with them; exits 3 in a shared network)
#
# olad refuses to run as root, so as root it runs as nobody (uid 65534) through setpriv. Every
# output plugin but the dummy one is switched off before its first start, so nothing leaves the
# machine. As root, olad and COMMAND run in a network namespace of their own, with the loopback
# and a pair of virtual interfaces (sACN multicast needs an interface that is not the loopback),
# so that a test may switch network outputs on and capture them.
# COMMAND sees OLA_TEST_PORT (the RPC port), OLA_TEST_CONFIG_DIR (olad's config folder, writable,
# read at every start), OLA_TEST_CONTROL (this script, for --stop and --start), OLA_TEST_NETWORK
# ("private" in a namespace of its own, else "shared") and, in a private one, OLA_TEST_SACN_IP
# and OLA_TEST_SACN_INTERFACE (an address and interface for sACN).
# olad's process id is in "$OLA_TEST_STATE_DIR/olad.pid" while it runs.
# olad is stopped when COMMAND ends, however it ends, also when frozen.
set -u

SELF=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
READY_TIMEOUT_SECONDS=15
# The plugins of OLA 0.10; each gets a config file that keeps it off.
PLUGINS="artnet dummy e131 espnet ftdidmx gpio karate kinet milinst opendmx openpixelcontrol osc
pathport renard sandnet shownet spi stageprofi uartdmx usbdmx usbserial"

fail() {
    echo "with-olad: $*" >&2
    exit 1
}

# As a plain command prefix, so that $! is olad's own process id.
if [ "$(id -u)" -eq 0 ]; then
    AS_DAEMON_USER="setpriv --reuid=65534 --regid=65534 --clear-groups"
else
    AS_DAEMON_USER=""
fi

# A stopped olad stays a zombie until the shell that started it reaps it.
alive() {
    [ -r "/proc/$1/stat" ] || return 1
    local state
    state=$(sed 's/^.*) \([A-Z]\).*$/\1/' "/proc/$1/stat" 2>/dev/null)
    [ -n "$state" ] && [ "$state" != Z ] && [ "$state" != X ]
}

port_open() {
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

start_olad() {
    : "${OLA_TEST_PORT:?}" "${OLA_TEST_CONFIG_DIR:?}" "${OLA_TEST_STATE_DIR:?}"
    if port_open "$OLA_TEST_PORT"; then
        echo "with-olad: port $OLA_TEST_PORT is taken" >&2
        return 2
    fi
    $AS_DAEMON_USER olad -c "$OLA_TEST_CONFIG_DIR" --no-http --no-register-with-dns-sd \
        -r "$OLA_TEST_PORT" -l 3 >>"$OLA_TEST_STATE_DIR/olad.log" 2>&1 &
    local pid=$!
    echo "$pid" >"$OLA_TEST_STATE_DIR/olad.pid"
    local waited=0
    while ! port_open "$OLA_TEST_PORT"; do
        if ! alive "$pid"; then
            echo "with-olad: olad ended at start; its log:" >&2
            tail -n 30 "$OLA_TEST_STATE_DIR/olad.log" >&2
            return 1
        fi
        if [ "$waited" -ge $((READY_TIMEOUT_SECONDS * 10)) ]; then
            echo "with-olad: olad did not listen on port $OLA_TEST_PORT within ${READY_TIMEOUT_SECONDS}s; its log:" >&2
            tail -n 30 "$OLA_TEST_STATE_DIR/olad.log" >&2
            stop_olad
            return 1
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    # olad writes a config file for every plugin it finds; one we did not switch off would talk
    # to the network.
    local unknown
    unknown=$(grep -l '^enabled = true' "$OLA_TEST_CONFIG_DIR"/ola-*.conf 2>/dev/null \
        | grep -v -e '/ola-dummy.conf$' -e '/ola-artnet.conf$' -e '/ola-e131.conf$' || true)
    if [ -n "$unknown" ]; then
        stop_olad
        echo "with-olad: olad enabled plugins this script does not know: $unknown" >&2
        return 1
    fi
    return 0
}

stop_olad() {
    local pidfile="${OLA_TEST_STATE_DIR:?}/olad.pid"
    [ -f "$pidfile" ] || return 0
    local pid
    pid=$(cat "$pidfile")
    rm -f "$pidfile"
    kill -TERM "$pid" 2>/dev/null || return 0
    # A frozen olad acts on the TERM only once it runs again.
    kill -CONT "$pid" 2>/dev/null
    local waited=0
    while alive "$pid"; do
        if [ "$waited" -ge 50 ]; then
            kill -KILL "$pid" 2>/dev/null
            break
        fi
        sleep 0.1
        waited=$((waited + 1))
    done
    wait "$pid" 2>/dev/null
    return 0
}

signal_olad() {
    local pidfile="${OLA_TEST_STATE_DIR:?}/olad.pid"
    [ -f "$pidfile" ] || fail "olad is not running"
    kill "-$1" "$(cat "$pidfile")" || fail "cannot send SIG$1 to olad"
}

# Buffers this small fill within a few frames once olad stops reading, so that a sender that
# waits for room shows at once. Linux keeps these settings per network namespace.
small_buffers() {
    [ "${OLA_TEST_NETWORK:-}" = private ] || {
        echo "with-olad: small socket buffers need a private network namespace (run as root," \
            "with unshare and ip); this one is shared with the machine" >&2
        exit 3
    }
    echo "4096 4096 4096" >/proc/sys/net/ipv4/tcp_rmem || fail "cannot set tcp_rmem"
    echo "4096 4096 4096" >/proc/sys/net/ipv4/tcp_wmem || fail "cannot set tcp_wmem"
    stop_olad
    start_olad
}

case "${1:-}" in
    --stop) stop_olad; exit $? ;;
    --start) start_olad; exit $? ;;
    --freeze) signal_olad STOP; exit 0 ;;
    --thaw) signal_olad CONT; exit 0 ;;
    --small-buffers) small_buffers; exit $? ;;
    --in-private-network)
        shift
        export OLA_TEST_NETWORK=private
        ip link set lo up || fail "cannot bring up the loopback of the private network"
        if ip link add zpdmx0 type veth peer name zpdmx1 2>/dev/null \
            && ip addr add 10.231.0.1/24 dev zpdmx0 && ip link set zpdmx1 up \
            && ip link set zpdmx0 up; then
            export OLA_TEST_SACN_IP=10.231.0.1 OLA_TEST_SACN_INTERFACE=zpdmx0
        fi
        ;;
    *)
        if [ "$(id -u)" -eq 0 ] && command -v unshare >/dev/null 2>&1 \
            && command -v ip >/dev/null 2>&1 && unshare -n true 2>/dev/null; then
            exec unshare -n "$SELF" --in-private-network "$@"
        fi
        export OLA_TEST_NETWORK=shared
        ;;
esac
case "${1:-}" in
    "") fail "give the command to run beside olad, e.g. scripts/with-olad.sh build/tests/tst_dmxoutput" ;;
esac

command -v olad >/dev/null 2>&1 || fail "olad is missing; install it with: apt-get install ola"
if [ "$(id -u)" -eq 0 ]; then
    command -v setpriv >/dev/null 2>&1 || fail "setpriv is missing (util-linux); it runs olad as nobody, since olad refuses root"
fi

# olad's user must reach the folder, which a root's private TMPDIR may not allow.
if [ "$(id -u)" -eq 0 ]; then
    parent=/tmp
else
    parent=${TMPDIR:-/tmp}
fi
base=$(mktemp -d "$parent/with-olad.XXXXXX") || fail "cannot make a temporary folder in $parent"
chmod 755 "$base"
export OLA_TEST_STATE_DIR="$base"
export OLA_TEST_CONFIG_DIR="$base/config"
export OLA_TEST_CONTROL="$SELF"
mkdir "$OLA_TEST_CONFIG_DIR"
for plugin in $PLUGINS; do
    if [ "$plugin" = dummy ]; then
        echo "enabled = true" >"$OLA_TEST_CONFIG_DIR/ola-$plugin.conf"
    else
        echo "enabled = false" >"$OLA_TEST_CONFIG_DIR/ola-$plugin.conf"
    fi
done
chmod 777 "$OLA_TEST_CONFIG_DIR"
chmod 666 "$OLA_TEST_CONFIG_DIR"/*.conf
if [ "$(id -u)" -eq 0 ]; then
    chown -R 65534:65534 "$OLA_TEST_CONFIG_DIR"
fi

cleanup() {
    stop_olad
    rm -rf "$base"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

started=1
for attempt in 1 2 3 4 5; do
    export OLA_TEST_PORT=$(shuf -i 20000-60999 -n 1)
    start_olad
    started=$?
    [ "$started" -eq 2 ] || break
done
[ "$started" -eq 0 ] || fail "could not start a private olad (see above); the test did not run"

"$@"
