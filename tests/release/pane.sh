# Sourced by the release checks that drive a program in a tmux pane:
# pane_wait SERVER SESSION TEXT [TENTHS] waits for TEXT in the pane (120 s
# unless TENTHS of a second are given), else shows the pane and fails (with
# the caller's fail).
pane_wait() {
  local server=$1 session=$2 text=$3 tenths=${4:-1200}
  for _ in $(seq 1 "$tenths"); do
    tmux -L "$server" capture-pane -p -t "$session" 2>/dev/null | grep -qF "$text" && return 0
    sleep 0.1
  done
  tmux -L "$server" capture-pane -p -t "$session" >&2 || true
  fail "no \"$text\" on the screen"
}
