# SPDX-License-Identifier: Apache-2.0
# bash completion for ravelin-cli: subcommands, their options, telegram and key files.
_ravelin_cli() {
  local cur prev words cword
  _init_completion || return

  local command="" i
  for ((i = 1; i < cword; i++)); do
    case "${words[i]}" in
      check | values | show | keys) command="${words[i]}"; break ;;
    esac
  done

  case "$prev" in
    -k | --keys) _filedir 'csv'; return ;;  # a key file, or a key folder (_filedir offers folders too)
    --report) _filedir '@(html|htm)'; return ;;
    -x | -y | -j | --jobs | --period | --checker | --note) return ;;
  esac

  case "$command" in
    "")
      if [[ "$cur" == -* ]]; then
        COMPREPLY=($(compgen -W '-h --help --version' -- "$cur"))
      else
        COMPREPLY=($(compgen -W 'check values show keys' -- "$cur"))
      fi
      ;;
    check)
      if [[ "$cur" == -* ]]; then
        COMPREPLY=($(compgen -W '-h --help -k --keys -r --recursive -x -y --json --csv --report --checker --note -j --jobs --completeness --period --strict' -- "$cur"))
      else
        _filedir '@(dsfg|DSfG|DSFG)'
      fi
      ;;
    values)
      if [[ "$cur" == -* ]]; then
        COMPREPLY=($(compgen -W '-h --help -k --keys -r --recursive -x -y --json --tabelle --all --per-gastag --period --ortszeit -j --jobs' -- "$cur"))
      else
        _filedir '@(dsfg|DSfG|DSFG)'
      fi
      ;;
    show)
      if [[ "$cur" == -* ]]; then
        COMPREPLY=($(compgen -W '-h --help --json --csv' -- "$cur"))
      else
        _filedir '@(dsfg|DSfG|DSFG)'
      fi
      ;;
    keys)
      if [[ "$cur" == -* ]]; then
        COMPREPLY=($(compgen -W '-h --help --json -r --recursive' -- "$cur"))
      else
        _filedir 'csv'
      fi
      ;;
  esac
}
complete -F _ravelin_cli ravelin-cli
