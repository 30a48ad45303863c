#!/usr/bin/env bash
# Checks each workflow of .github/workflows against the forge's schema, with the
# validator at the version the lock file holds. Usage: workflows.sh NODE SOURCE_DIR
set -euo pipefail
node=$1
top=$2
validator=$top/node_modules/@action-validator/cli/cli.mjs
status=0
for workflow in "$top"/.github/workflows/*.yml; do
  if "$node" "$validator" "$workflow"; then
    echo "valid: ${workflow#"$top"/}"
  else
    echo "not valid: ${workflow#"$top"/}"
    status=1
  fi
done
exit "$status"
