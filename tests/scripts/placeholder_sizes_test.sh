#!/usr/bin/env bash
# Each picture has one placeholder size: a second line for a name would make the
# size (and every layout that reads it) depend on the order of the file.
file="$1/assets/placeholder-sizes"
dups=$(awk '!/^#/ && NF >= 3 { print $1 }' "$file" | sort | uniq -d)
if [ -n "$dups" ]; then
    echo "names listed more than once in $file:"
    printf '  %s\n' $dups
    exit 1
fi
