# bash completion of showcase: its options, the names of its dialogs, then --title for the
# dialogs that take one.
_showcase() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
  local names="alert normalise-date output-device quit-confirmation republican-calendar
    directory-listing select-drive file-chooser"
  COMPREPLY=()
  if [[ $prev == --script ]]; then
    compopt -o filenames 2>/dev/null
    mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    return
  fi
  local at=1
  [[ ${COMP_WORDS[1]} == --script ]] && at=3
  if ((COMP_CWORD == at)); then
    local options="--script --version"
    ((at == 3)) && options=
    mapfile -t COMPREPLY < <(compgen -W "$names $options" -- "$cur")
    return
  fi
  case ${COMP_WORDS[at]} in
    alert | output-device | file-chooser)
      [[ $prev != --title ]] && mapfile -t COMPREPLY < <(compgen -W --title -- "$cur")
      ;;
  esac
}
complete -F _showcase showcase
