# Reads the sources of one target and the headers of its component (clang-formatted C++, so a
# declaration at namespace scope starts in the first column) and reports what would make a
# unity build of the sources differ from building each file alone without failing to compile:
#   alone <file>            the file defines a macro, which would reach the files after it, or
#                           holds a using-directive, whose lookups would also see whatever the
#                           files before it declare;
#   clash <name> <files>    a name that one source keeps to itself (anonymous namespace or
#                           static) is also declared by another file in the same namespace, or
#                           in one enclosing or enclosed by it. In one namespace the two become
#                           overloads; across nesting the inner one hides the outer one from
#                           the code below it. Unless the signatures are equal (which fails to
#                           compile), a call may then silently reach the other file's.
# A target is built as a unity only while it has no clash; the files named alone are compiled
# on their own. Names in namespaces apart from each other never meet in unqualified lookup, and
# argument-dependent lookup never finds a name of an anonymous namespace.

function scope(    i, path) {
    path = ""
    for (i = 1; i <= depth; i++) {
        if (stack[i] != "{anonymous}") {
            path = path "::" stack[i]
        }
    }
    return path
}

function file_local(    i) {
    for (i = 1; i <= depth; i++) {
        if (stack[i] == "{anonymous}") {
            return 1
        }
    }
    return 0
}

# The name that a declaration starting in the first column declares, with any namespace
# qualifier it carries; empty for a member of a class defined outside it (Type::member, which
# unqualified calls outside the class never reach) and for what declares nothing.
function declared_name(line,    head, name, qualifier) {
    sub(/[ \t]*\/\/.*$/, "", line)
    sub(/^((static|inline|constexpr|consteval|constinit|const|thread_local|extern|\[\[[^]]*\]\])[ \t]+)+/,
        "", line)
    sub(/^decltype\([^)]*\)[ \t]*/, "auto ", line)
    if (line ~ /^(struct|class|union|enum)[ \t]/) {
        sub(/^enum[ \t]+(class|struct)[ \t]+/, "", line)
        sub(/^(struct|class|union|enum)[ \t]+/, "", line)
        sub(/^\[\[[^]]*\]\][ \t]*/, "", line)
        match(line, /^[A-Za-z_][A-Za-z_0-9]*/)
        return substr(line, RSTART, RLENGTH)
    }
    if (line ~ /^using[ \t]+[A-Za-z_][A-Za-z_0-9]*[ \t]*=/) {
        sub(/^using[ \t]+/, "", line)
        match(line, /^[A-Za-z_][A-Za-z_0-9]*/)
        return substr(line, RSTART, RLENGTH)
    }
    if (line ~ /operator[^A-Za-z_0-9]/) {
        return ""
    }
    head = line
    if (index(head, "(") > 0 && (index(head, "=") == 0 || index(head, "(") < index(head, "=")) &&
        (index(head, "{") == 0 || index(head, "(") < index(head, "{"))) {
        # A function: the last name before the first parenthesis.
        head = substr(head, 1, index(head, "(") - 1)
    } else {
        # A variable: the last name before its initialiser, array bounds or end.
        sub(/[ \t]*(=|\{|\[|;).*$/, "", head)
    }
    sub(/[ \t]+$/, "", head)
    if (!match(head, /[A-Za-z_][A-Za-z_0-9:]*$/)) {
        return ""
    }
    name = substr(head, RSTART, RLENGTH)
    qualifier = name
    sub(/[A-Za-z_0-9]*$/, "", qualifier)
    sub(/::$/, "", qualifier)
    sub(/^.*::/, "", qualifier)
    # Namespaces are lower case and types upper case.
    if (qualifier ~ /^[A-Z]/) {
        return ""
    }
    return name
}

FNR == 1 {
    depth = 0
    opened_at = 0
}

/^#[ \t]*define[ \t]/ || /^[ \t]*using[ \t]+namespace[ \t]/ {
    alone[FILENAME] = 1
}

/^(inline[ \t]+)?namespace[ \t]*\{/ {
    stack[++depth] = "{anonymous}"
    opened_at = FNR
    next
}

/^(inline[ \t]+)?namespace[ \t]+[A-Za-z_][A-Za-z_0-9:]*[ \t]*\{/ {
    name = $0
    sub(/^(inline[ \t]+)?namespace[ \t]+/, "", name)
    sub(/[ \t]*\{.*$/, "", name)
    stack[++depth] = name
    opened_at = FNR
    next
}

# A namespace ends with a commented brace, or with a bare one when it holds a single line.
/^\}[ \t]*\/\/[ \t]*namespace/ || (/^\}[ \t]*$/ && FNR - opened_at == 2) {
    if (depth > 0) {
        depth--
    }
    next
}

# Declarations at namespace scope begin in the first column with a letter. A macro call there
# (TEST(...), BENCHMARK(...)) declares nothing of the file's own, and a namespace alias may be
# declared again for the same namespace.
/^[A-Za-z_]/ && !/^(template|public|private|protected|extern "C"|using namespace)/ &&
    !/^[A-Z][A-Z0-9_]*\(/ && !/^namespace[ \t]+[A-Za-z_0-9]+[ \t]*=/ {
    name = declared_name($0)
    if (name == "" || name == "main") {
        next
    }
    # A qualified name defines what a header declared, so it is never the file's own.
    local_name = index(name, "::") == 0 && (file_local() || $0 ~ /^static[ \t]/)
    path = scope() "::" name
    sub(/::[A-Za-z_0-9]*$/, "", path)
    sub(/^.*::/, "", name)
    entry = name SUBSEP path SUBSEP FILENAME
    if (entry in seen) {
        next
    }
    seen[entry] = 1
    n = ++entries[name]
    entry_path[name, n] = path
    entry_file[name, n] = FILENAME
    entry_local[name, n] = local_name && FILENAME ~ /\.(cpp|cc|cxx)$/
}

# Whether one namespace path (::a::b) is the other or encloses it.
function nested(a, b) {
    return a == b || index(b, a "::") == 1 || index(a, b "::") == 1
}

END {
    for (file in alone) {
        print "alone " file
    }
    for (name in entries) {
        # GoogleTest's printer hook: each file overloads it for a class of its own, and no
        # argument converts from one file's class to another's.
        if (name == "PrintTo") {
            continue
        }
        clashing = ""
        for (i = 1; i <= entries[name]; i++) {
            if (!entry_local[name, i]) {
                continue
            }
            for (j = 1; j <= entries[name]; j++) {
                if (entry_file[name, j] != entry_file[name, i] &&
                    nested(entry_path[name, i], entry_path[name, j])) {
                    clashing = clashing " " entry_file[name, i] " " entry_file[name, j]
                }
            }
        }
        if (clashing != "") {
            print "clash " name clashing
        }
    }
}
