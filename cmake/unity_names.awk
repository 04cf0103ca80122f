# Reads the sources of one target (clang-formatted C++, so a declaration at namespace scope
# starts in the first column) and reports what would make a unity build of them differ from
# building each file alone without failing to compile:
#   alone <file>            the file defines a macro, which would reach the files after it, or
#                           has a using-directive, whose lookups would also see every
#                           declaration that the files before it bring in;
#   clash <name> <files>    a name that one file keeps to itself (anonymous namespace or
#                           static) is also declared at namespace scope by another file. With
#                           equal signatures the unity build fails, but with different ones the
#                           two become overloads and a call may silently pick the other file's.
# A target is built as a unity only while it has no clash; the files named alone are compiled
# on their own.

function declared_name(line,    name, head) {
    sub(/[ \t]*\/\/.*$/, "", line)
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
    # A function: the last name before the first parenthesis, unless an initialiser comes
    # first (then it is a variable).
    head = line
    if (match(head, /operator[^(A-Za-z_0-9 ]*[ \t]*\(/)) {
        return "operator"
    }
    if (index(head, "(") > 0 && (index(head, "=") == 0 || index(head, "(") < index(head, "=")) &&
        (index(head, "{") == 0 || index(head, "(") < index(head, "{"))) {
        head = substr(head, 1, index(head, "(") - 1)
    } else {
        # A variable: the last name before its initialiser, array bounds or end.
        sub(/[ \t]*(=|\{|\[|;).*$/, "", head)
    }
    sub(/[ \t]+$/, "", head)
    if (match(head, /[A-Za-z_][A-Za-z_0-9]*$/)) {
        name = substr(head, RSTART, RLENGTH)
        # A qualified definition (Type::member) belongs to a class, not to the file.
        if (substr(head, RSTART - 2, 2) == "::") {
            return ""
        }
        return name
    }
    return ""
}

FNR == 1 {
    anonymous = 0
    pending_template = 0
}

/^#[ \t]*define[ \t]/ || /^[ \t]*using[ \t]+namespace[ \t]/ {
    alone[FILENAME] = 1
}

/^namespace[ \t]*\{/ {
    anonymous = 1
    next
}

/^\}[ \t]*\/\/[ \t]*namespace[ \t]*$/ {
    anonymous = 0
    next
}

# Declarations at namespace scope begin in the first column with a letter; a macro call there
# (TEST(...), BENCHMARK(...)) declares nothing of the file's own.
/^[A-Za-z_]/ && !/^(namespace|template|public|private|protected|extern "C"|using namespace)/ &&
    !/^[A-Z][A-Z0-9_]*\(/ {
    line = $0
    local_name = anonymous
    if (line ~ /^static[ \t]/) {
        local_name = 1
        sub(/^static[ \t]+/, "", line)
    }
    sub(/^((inline|constexpr|consteval|constinit|const|thread_local|\[\[[^]]*\]\])[ \t]+)+/, "", line)
    name = declared_name(line)
    if (name == "" || name == "operator" || name == "main") {
        next
    }
    key = name SUBSEP FILENAME
    if (local_name) {
        if (!(key in local_seen)) {
            local_seen[key] = 1
            local_files[name] = local_files[name] " " FILENAME
            local_count[name]++
        }
    } else if (!(key in any_seen)) {
        any_seen[key] = 1
        any_files[name] = any_files[name] " " FILENAME
    }
}

END {
    for (file in alone) {
        print "alone " file
    }
    for (name in local_count) {
        files = local_files[name]
        count = local_count[name]
        # Another file's namespace-scope declaration of the same name counts as well.
        split(any_files[name], others, " ")
        for (i in others) {
            if (others[i] != "" && index(files " ", " " others[i] " ") == 0) {
                files = files " " others[i]
                count++
            }
        }
        if (count > 1) {
            print "clash " name files
        }
    }
}
