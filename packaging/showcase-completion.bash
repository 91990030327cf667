# bash completion of showcase: its options, the names of its dialogs, then --help and, for the
# dialogs that take one, --title.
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
    local options="--help --script --version"
    ((at == 3)) && options=
    mapfile -t COMPREPLY < <(compgen -W "$names $options" -- "$cur")
    return
  fi
  [[ $prev == --title ]] && return
  local options=--help
  case ${COMP_WORDS[at]} in
    alert | output-device | file-chooser) options+=" --title" ;;
  esac
  mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
}
complete -F _showcase showcase
