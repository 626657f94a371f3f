# SPDX-License-Identifier: Apache-2.0
# bash completion for ravelin-cli: subcommands, their options, telegram and key files.
_ravelin_cli() {
  local cur prev words cword
  _init_completion || return

  local command="" i
  for ((i = 1; i < cword; i++)); do
    case "${words[i]}" in
      check | values | show | keys | journal) command="${words[i]}"; break ;;
    esac
  done

  case "$prev" in
    -k | --keys) _filedir 'csv'; return ;;  # a key file, or a key folder (_filedir offers folders too)
    --report) _filedir '@(html|htm)'; return ;;
    --journal) _filedir '@(sqlite|db)'; return ;;
    -x | -y | -j | --jobs | --period | --checker | --note | --head) return ;;
  esac

  case "$command" in
    "")
      if [[ "$cur" == -* ]]; then
        COMPREPLY=($(compgen -W '-h --help --version' -- "$cur"))
      else
        COMPREPLY=($(compgen -W 'check values show keys journal' -- "$cur"))
      fi
      ;;
    check)
      if [[ "$cur" == -* ]]; then
        COMPREPLY=($(compgen -W '-h --help -k --keys -r --recursive -x -y --json --csv --report --checker --note -j --jobs --completeness --period --strict --journal' -- "$cur"))
      else
        _filedir '@(dsfg|DSfG|DSFG)'
      fi
      ;;
    values)
      if [[ "$cur" == -* ]]; then
        COMPREPLY=($(compgen -W '-h --help -k --keys -r --recursive -x -y --json --tabelle --all --per-gastag --period --ortszeit -j --jobs --journal' -- "$cur"))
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
    journal)
      # Options first (those of the action given), then the action, then the journal file.
      local given=" ${words[*]:1:cword-1} "
      if [[ "$cur" == -* && "$given" == *" export "* ]]; then
        COMPREPLY=($(compgen -W '-h --help --csv --json' -- "$cur"))
      elif [[ "$cur" == -* && "$given" == *" verify "* ]]; then
        COMPREPLY=($(compgen -W '-h --help --head' -- "$cur"))
      elif [[ "$cur" == -* ]]; then
        COMPREPLY=($(compgen -W '-h --help' -- "$cur"))
      elif [[ "$given" =~ \ (verify|list|show|export)\  ]]; then
        _filedir '@(sqlite|db)'
      else
        COMPREPLY=($(compgen -W 'verify list show export' -- "$cur"))
      fi
      ;;
  esac
}
complete -F _ravelin_cli ravelin-cli
