# Sourced by the release checks that drive a program in a tmux pane:
# pane_wait SERVER SESSION TEXT [TENTHS] waits for TEXT in the pane (120 s
# unless TENTHS of a second are given), else shows the pane and fails (with
# the caller's fail).  pane_kill SERVER... ends each server and removes the
# socket a killed server leaves behind.
pane_wait() {
  local server=$1 session=$2 text=$3 tenths=${4:-1200}
  for _ in $(seq 1 "$tenths"); do
    tmux -L "$server" capture-pane -p -t "$session" 2>/dev/null | grep -qF "$text" && return 0
    sleep 0.1
  done
  tmux -L "$server" capture-pane -p -t "$session" >&2 || true
  fail "no \"$text\" on the screen"
}

pane_kill() {
  local server
  for server in "$@"; do
    tmux -L "$server" kill-server 2>/dev/null || true
    rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$server"
  done
}
