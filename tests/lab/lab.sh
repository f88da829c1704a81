#!/usr/bin/env bash
# Runs a command inside a private network namespace that looks like a small LAN:
#
#   lab.sh [--ifaces N] [--no-default-route] [--] command [args...]
#   lab.sh --check      exit status 0 only inside a lab
#
# For each of N networks (default 1) a veth pair "labhostI" / "labdevI" is made with both ends
# inside the namespace. The computer's end holds 10.213.(I-1).1/24 (broadcast added with brd +),
# the simulated devices' addresses 10.213.(I-1).2 ... .20 are host addresses (/32) on "lo", so
# the wizard sees exactly one broadcast-capable interface per network, as on a LAN (an address
# on the device end would show up as an interface of its own). The device end is only up, so
# the computer's end has a carrier. A default route
# goes over the first computer's end unless --no-default-route (a computer cabled straight to a
# recorder). Broadcasts to 255.255.255.255 and to 10.213.(I-1).255 come back to local sockets.
#
# Nothing leaves the namespace: it has no link to the host's network at all. When called from
# inside a lab the command runs directly in it; WIZARD_LAB=1 alone does not make a lab: outside
# a lab's namespace such a call is refused.
set -euo pipefail

ifaces=1
default_route=1
while [ $# -gt 0 ]; do
  case "$1" in
    --ifaces) ifaces="$2"; shift 2 ;;
    --no-default-route) default_route=0; shift ;;
    --inside) inside=1; shift ;;
    --) shift; break ;;
    *) break ;;
  esac
done
[ $# -gt 0 ] || { echo "usage: lab.sh [--ifaces N] [--no-default-route] command..." >&2; exit 2; }

# The interface names of this shell's network namespace, one a line; fails in the namespace of
# the first process (the host's, as far as this shell can tell).
own_interfaces() {
  local own first
  own=$(readlink /proc/self/ns/net 2>/dev/null) || return 1
  if first=$(readlink /proc/1/ns/net 2>/dev/null) && [ "$own" = "$first" ]; then
    return 1
  fi
  ip -o link show 2>/dev/null | awk -F': ' '{ sub(/@.*/, "", $2); print $2 }'
}

# Whether this shell runs in a lab's namespace: one that holds only the lab's own interfaces
# (lo, labhostN, labdevN), labhost1 among them, whatever the environment says.
in_lab_namespace() {
  local names name
  names=$(own_interfaces) || return 1
  printf '%s\n' "$names" | grep -qx 'labhost1' || return 1
  while IFS= read -r name; do
    case "$name" in
      lo | labhost[0-9]* | labdev[0-9]*) ;;
      *) return 1 ;;
    esac
  done <<<"$names"
}

# "lab.sh --check": answers (by its exit status) whether it runs inside a lab.
if [ "${1:-}" = --check ]; then
  in_lab_namespace
  exit
fi

if [ "${WIZARD_LAB:-}" = 1 ]; then
  if ! in_lab_namespace; then
    echo "lab.sh: WIZARD_LAB=1 is set, but this is not a lab's network namespace (it has interfaces of its own); refusing to run: $*" >&2
    exit 3
  fi
  exec "$@"
fi

if [ "${inside:-0}" != 1 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    exec sudo -E "$0" --ifaces "$ifaces" $([ $default_route = 1 ] || echo --no-default-route) -- "$@"
  fi
  opts=(--ifaces "$ifaces")
  [ $default_route = 1 ] || opts+=(--no-default-route)
  exec unshare --net -- "$0" --inside "${opts[@]}" -- "$@"
fi

# Now inside the fresh namespace: only "lo" exists, and it is down. Anything else means this
# was called with --inside from outside: nothing is set up there.
if [ "$(own_interfaces || true)" != lo ]; then
  echo "lab.sh: --inside outside a fresh network namespace; refusing to run: $*" >&2
  exit 3
fi
ip link set lo up
hosts=()
devices=()
for i in $(seq 1 "$ifaces"); do
  net="10.213.$((i - 1))"
  ip link add "labhost$i" type veth peer name "labdev$i"
  ip addr add "$net.1/24" brd + dev "labhost$i"
  for d in $(seq 2 20); do
    ip addr add "$net.$d/32" dev lo
  done
  ip link set "labhost$i" up
  ip link set "labdev$i" up
  hosts+=("$net.1")
  for d in $(seq 2 20); do devices+=("$net.$d"); done
done
if [ "$default_route" = 1 ]; then
  ip route add default dev labhost1
fi
# The kernel marks an interface running (its carrier seen) a moment after it came up, later on a
# busy machine; the wizard lists only running interfaces. The command starts once every
# computer's end runs, or fails when that never comes (three minutes: a hang's limit).
deadline=$((SECONDS + 180))
for i in $(seq 1 "$ifaces"); do
  until [[ "$(ip -o link show "labhost$i")" == *" state UP "* ]]; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "lab.sh: labhost$i did not come up" >&2
      exit 3
    fi
    sleep 0.05
  done
done

export WIZARD_LAB=1
export WIZARD_LAB_HOSTS="${hosts[*]}"
export WIZARD_LAB_DEVICES="${devices[*]}"
export WIZARD_LAB_DEFAULT_ROUTE="$default_route"
exec "$@"
