# Sourced: source_tree SOURCE DEST copies the source tree into DEST as a fresh clone has it (the
# tracked files and the new ones git does not ignore; no build folders), and upstream_version
# SOURCE prints the version the top CMakeLists.txt declares.
source_tree() {
    mkdir -p "$2"
    if git -C "$1" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        # A tracked file deleted from the tree but not yet from git is left out, as it will be.
        (cd "$1" && git ls-files -z --cached --others --exclude-standard |
            tar -cf - --null --ignore-failed-read -T - 2>/dev/null) | tar -xf - -C "$2"
    else
        (cd "$1" && tar -cf - --exclude='./build*' --exclude='./obj-*' .) | tar -xf - -C "$2"
    fi
}
upstream_version() {
    sed -n 's/^project(Quorna VERSION \([0-9.]*\).*/\1/p' "$1/CMakeLists.txt"
}
