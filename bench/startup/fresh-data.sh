# Sourced by the measuring scripts: `fresh` makes the data folder for the next run of the game, starting
# from the save file in $save (none: the game's own first start), and sets `data` to the game's arguments
# for it. Needs $tmp.
data=()
fresh() {
  [ -n "$save" ] || return 0
  rm -rf "$tmp/data" && mkdir -p "$tmp/data" && cp "$save" "$tmp/data/savedata.json"
  data=(--data-dir "$tmp/data")
}
