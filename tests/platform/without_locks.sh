#!/bin/sh
# Plays and saves on a file system without locks, as strace makes every lock fail, then finds the save on the next
# start. Usage: without_locks.sh DRIVE
set -eu
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
printf '#! --scene HomeScene\nset playerData.gem 7\nwait 61\n' |
    strace -f -qq -o /dev/null -e inject=flock:error=ENOLCK "$1" --data-dir "$data/kingdom" -
printf '#! --scene HomeScene\nexpect playerData.gem 7\n' | "$1" --data-dir "$data/kingdom" -
