# Sourced by the scripts that run the index updater on the bundled example (from the
# repository's root).

# copy_example FOLDER: a copy of example/ in FOLDER (which exists), so the repository's example
# stays as it is.
copy_example() {
  local folder=$1
  cp -R example/. "$folder/"
  rm -f "$folder/.gitattributes"
  # git keeps no extended attributes: the example's hidden letter page (hidden and archive,
  # 22h) gets its DOS attribute here.
  if ! setfattr -n user.DOSATTRIB -v '"0x22"' "$folder/site/PATRO/LETTRED.HTM" 2>/dev/null; then
    echo "note: $folder keeps no extended attributes; PATRO\\LETTRED.HTM stays visible" >&2
  fi
}
