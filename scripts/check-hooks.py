#!/usr/bin/env python3
"""Every hook of the game is filled by the game, or says why it may stay empty.

A hook is a public data member of `std::function` type (or of an alias of it)
of a struct or class in a header of the game's own folders. The game fills it
in one of these ways, all found in the game's sources (tests excluded):
  - a designated initialiser or a member assignment: `.name = ...`, `->name = ...`;
  - its own class: `name = ...` or a constructor's `: name(...)` in the class's
    header or its source of the same base name;
  - its holder built with positional arguments, `Holder{a, b, c}`, or returned
    so by a function of that type, `Holder make() { return {a, b, c}; }`
    (counted as filling every member of it);
  - a default in the declaration itself (`= ...` or `{...}`, but not `nullptr`
    or an empty `{}`).
A hook whose absence is a real, intended state says so on its declaration:
    std::function<void()> devCommand;  // optional: <what happens when absent>
(or in a comment line of its own, directly above it, starting "optional:").

The check is by member name: a name filled for one hook set counts for every
hook set that declares it. A hook that is still empty and waits for its owner
is on the known list (cmake/tests/unfilled-hooks.txt, "Holder::member  owner");
a listed hook that is filled or marked optional now fails the check too, so the
list only shrinks. A line whose key has its namespaces ("ns::Holder::member")
is a hook only the member-by-member check (check-hooks-exact.py) tells empty:
that check holds it to the same rules, this one leaves it alone.

Usage: check-hooks.py <source root> [--list]
"""
import os
import re
import sys

PRODUCT_DIRS = ["app", "apps", "bonus", "content", "crm", "economy", "framework", "lobby", "platform",
                "profile", "rooms", "round", "service", "social", "standins", "store", "tracking", "tutorial"]
# Headers whose aliases name std::function types the game's hooks use.
ALIAS_DIRS = PRODUCT_DIRS + ["runtime"]
SOURCE_EXT = (".h", ".hpp", ".cpp", ".cc", ".inl")
KNOWN_LIST = os.path.join("cmake", "tests", "unfilled-hooks.txt")


def is_test_path(path):
    parts = path.split(os.sep)
    return "tests" in parts or "testing" in parts


def product_files(root, dirs, exts):
    for d in dirs:
        for base, subdirs, files in os.walk(os.path.join(root, d)):
            subdirs[:] = sorted(s for s in subdirs if s not in ("tests", "testing"))
            for f in sorted(files):
                if f.endswith(exts):
                    path = os.path.join(base, f)
                    if not is_test_path(os.path.relpath(path, root)):
                        yield path


def strip(text):
    """The text without comments and literals (lines kept), and the comment of each line."""
    out = []
    comments = {}
    i, n, line = 0, len(text), 1
    while i < n:
        c = text[i]
        if c == "\n":
            line += 1
            out.append(c)
            i += 1
        elif text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
            comments[line] = comments.get(line, "") + text[i + 2:end]
            i = end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            chunk = text[i:end]
            out.append("\n" * chunk.count("\n"))
            line += chunk.count("\n")
            i = end
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            open_end = text.find("(", i)
            delim = text[i + 2:open_end]
            end = text.find(")" + delim + '"', open_end)
            end = n if end < 0 else end + len(delim) + 2
            chunk = text[i:end]
            out.append('""' + "\n" * chunk.count("\n"))
            line += chunk.count("\n")
            i = end
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():  # a digit separator: 1'000
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out), comments


TOKEN = re.compile(r"[A-Za-z_]\w*|::|->|\d[\w.']*|\S")


def tokens(code):
    line = 1
    pos = 0
    for m in TOKEN.finditer(code):
        line += code.count("\n", pos, m.start())
        pos = m.start()
        yield m.group(0), line


def skip_angle(toks, i):
    """Index after the `>` that closes the `<` at toks[i]."""
    depth = 0
    while i < len(toks):
        t = toks[i][0]
        if t == "<":
            depth += 1
        elif t == ">":
            depth -= 1
            if depth == 0:
                return i + 1
        elif t in ";{}":
            return i
        i += 1
    return i


def is_function_type(stmt, i, aliases):
    """Index after a std::function type (or an alias of it) starting at stmt[i], or None."""
    t = [s[0] for s in stmt]
    if t[i:i + 4] == ["std", "::", "function", "<"]:
        return skip_angle(stmt, i + 3)
    j = i
    while j + 1 < len(t) and t[j + 1] == "::":
        j += 2
    if j < len(t) and t[j] in aliases and (j + 1 >= len(t) or t[j + 1] != "<"):
        return j + 1
    return None


def members_of(stmt, aliases):
    """The std::function data members a class-scope statement declares: (name, line, has_default)."""
    t = [s[0] for s in stmt]
    i = 0
    while i < len(t) and t[i] in ("mutable", "inline", "const"):
        i += 1
    if i < len(t) and t[i] == "[":
        return []
    if not t or any(w in t for w in ("static", "using", "typedef", "friend", "virtual", "operator", "template")):
        return []
    end = is_function_type(stmt, i, aliases)
    if end is None:
        return []
    found = []
    j = end
    while j < len(t):
        if not re.match(r"[A-Za-z_]\w*$", t[j]):
            return found
        name, line = stmt[j]
        j += 1
        if j < len(t) and t[j] == "(":
            return found  # a function returning a std::function
        has_default = False
        if j < len(t) and t[j] in ("=", "{"):
            start = j
            depth = 0
            while j < len(t):
                if t[j] in "({[":
                    depth += 1
                elif t[j] in ")}]":
                    depth -= 1
                elif t[j] == "," and depth == 0:
                    break
                j += 1
            value = t[start:j]
            has_default = value not in (["=", "nullptr"], ["{", "}"], ["{", "nullptr", "}"], ["=", "{", "}"])
        found.append((name, line, has_default))
        if j < len(t) and t[j] == ",":
            j += 1
            continue
        return found
    return found


class Hook:
    def __init__(self, holder, name, path, line, has_default, optional):
        self.holder, self.name, self.path, self.line = holder, name, path, line
        self.has_default, self.optional = has_default, optional

    @property
    def key(self):
        return self.holder + "::" + self.name


def optional_note(comments, code_lines, first, last):
    for ln in range(first, last + 1):
        m = re.search(r"\boptional:\s*(\S.*)", comments.get(ln, ""))
        if m:
            return m.group(1).strip()
    # A comment line of its own above it, not the comment that ends the line before.
    above = comments.get(first - 1, "").strip() if first >= 2 and not code_lines[first - 2].strip() else ""
    if above.startswith("optional:") and above[len("optional:"):].strip():
        return above[len("optional:"):].strip()
    return None


def top_level_assign(words):
    """Whether a `=` stands outside parentheses: a member's default (`f = [](int) {`), not a
    parameter's (`Entry(int* rounds = nullptr) : m_rounds(rounds) {`), whose braces are a body."""
    depth = 0
    for w in words:
        if w == "(":
            depth += 1
        elif w == ")":
            depth -= 1
        elif w == "=" and depth == 0:
            return True
    return False


def scan_header(path, rel, aliases):
    code, comments = strip(open(path, encoding="utf-8").read())
    toks = list(tokens(code))
    code_lines = code.split("\n")
    hooks = []
    # Scope stack: (kind, name, access, hidden); kind is "class" or "other".
    stack = []
    stmt = []
    pending = None  # (name, default access) of a class head waiting for its "{"
    i = 0
    while i < len(toks):
        tok, line = toks[i]
        top = stack[-1] if stack else None
        in_class = top is not None and top[0] == "class"
        if tok == "{":
            words = [s[0] for s in stmt]
            head = None
            if words and "(" not in words and "=" not in words:
                for k, w in enumerate(words):
                    if w in ("struct", "class", "union") and (k == 0 or words[k - 1] != "enum"):
                        names = [x for x in words[k + 1:] if re.match(r"[A-Za-z_]\w*$", x)
                                 and x not in ("final", "alignas", "public", "private", "protected", "virtual")]
                        head = (names[0] if names else "<anonymous>", "private" if w == "class" else "public")
                        break
            if head:
                # A record declared in a class's private part is that class's own state.
                hidden = in_class and (top[2] != "public" or top[3])
                stack.append(("class", head[0], head[1], hidden))
                stmt = []
            elif in_class and words and not any(w in words for w in ("enum", "namespace", "operator")) and (
                    "(" not in words or top_level_assign(words) or members_of(stmt, aliases)):
                # A brace initialiser of a member: keep it in the statement.
                depth = 0
                while i < len(toks):
                    stmt.append(toks[i])
                    if toks[i][0] == "{":
                        depth += 1
                    elif toks[i][0] == "}":
                        depth -= 1
                        if depth == 0:
                            break
                    i += 1
            else:
                stack.append(("other", None, None, False))
                stmt = []
            i += 1
            continue
        if tok == "}":
            if stack:
                stack.pop()
            stmt = []
            i += 1
            continue
        if in_class and tok in ("public", "private", "protected") and i + 1 < len(toks) and toks[i + 1][0] == ":":
            # In a class body `private :` is always an access label (a base list has no colon after it):
            # whatever came before it was a body or a declaration already closed.
            stack[-1] = ("class", top[1], tok, top[3])
            stmt = []
            i += 2
            continue
        if tok == ";":
            if in_class and top[2] == "public" and not top[3]:
                holder = ".".join(s[1] for s in stack if s[0] == "class")
                for name, ln, has_default in members_of(stmt, aliases):
                    last = stmt[-1][1] if stmt else ln
                    hooks.append(Hook(holder, name, rel, ln, has_default,
                                      optional_note(comments, code_lines, stmt[0][1], max(ln, last))))
            stmt = []
            i += 1
            continue
        if tok == "<" and not stmt:
            stmt.append(toks[i])
            i += 1
            continue
        stmt.append(toks[i])
        i += 1
    return hooks


def find_aliases(root):
    aliases = set()
    pattern = re.compile(r"\busing\s+([A-Za-z_]\w*)\s*=\s*std::function\s*<|\btypedef\s+std::function\s*<[^;]*>\s*([A-Za-z_]\w*)\s*;")
    for path in product_files(root, ALIAS_DIRS, (".h", ".hpp")):
        code, _ = strip(open(path, encoding="utf-8").read())
        for m in pattern.finditer(code):
            aliases.add(m.group(1) or m.group(2))
    return aliases


INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


DECLARING = {"struct", "class", "union", "enum", "namespace", "public", "private", "protected", "final"}


def positional_holders(code):
    """Names built with positional arguments: `Holder{a, ...}`, `Holder name{a, ...}` or returned as `{a, ...}`."""
    found = set()
    for m in re.finditer(r"\b([A-Za-z_]\w*)(?:\s+([A-Za-z_]\w*))?\s*\{[ \t]*[^.}\s]", code):
        before = re.search(r"([A-Za-z_]\w*)\s*(?:::\s*)?$", code[max(0, m.start() - 40):m.start()])
        words = {m.group(1), m.group(2), before.group(1) if before else None}
        if words & DECLARING:
            continue
        found.update(w for w in (m.group(1), m.group(2)) if w)
    # A function whose body returns its type built positionally: `Holder make() { return {a, b}; }`.
    for m in re.finditer(r"\b([A-Za-z_]\w*)\s+(?:\w+::)*\w+\s*\([^;{}]*\)\s*(?:const\s*)?\{\s*return\s*\{[ \t\n]*[^.}\s]",
                         code):
        found.add(m.group(1))
    return found


class Sources:
    """The game's sources: per file its code, the names it fills and the headers it sees."""

    def __init__(self, root):
        self.root = root
        self.through = {}  # file -> names filled as `.name =` / `->name =`
        self.bare = {}     # base path -> names filled bare (`name =`, `: name(`)
        self.includes = {}
        self.positional = {}  # file -> holder names built with positional arguments: `Holder{a, b}`
        receiver = re.compile(r"(?:\.|->)\s*([A-Za-z_]\w*)\s*=(?!=)")
        for path in product_files(root, PRODUCT_DIRS, SOURCE_EXT):
            rel = os.path.relpath(path, root)
            text = open(path, encoding="utf-8").read()
            self.includes[rel] = [self.resolve(rel, inc) for inc in INCLUDE.findall(text)]
            code, _ = strip(text)
            self.through[rel] = {m.group(1) for m in receiver.finditer(code)}
            self.positional[rel] = positional_holders(code)
            names = self.bare.setdefault(os.path.splitext(rel)[0], set())
            for m in re.finditer(r"(?:^|[^\w.>:])([A-Za-z_]\w*)\s*=(?!=)(?!\s*(?:nullptr\b|\{\s*\}))", code):
                names.add(m.group(1))
            for m in re.finditer(r"[:,]\s*([A-Za-z_]\w*)\s*[({]", code):
                names.add(m.group(1))
        self.seen = {}
        self.fillers = {}  # a member's or a holder's name -> the files that fill it
        for rel in self.through:
            for name in self.through[rel] | self.positional[rel]:
                self.fillers.setdefault(name, []).append(rel)

    def resolve(self, rel, inc):
        for candidate in (inc, os.path.join(os.path.dirname(rel), inc)):
            if os.path.exists(os.path.join(self.root, candidate)):
                return os.path.normpath(candidate)
        return None

    def sees(self, rel):
        """Every game header `rel` includes, directly or not."""
        if rel not in self.seen:
            self.seen[rel] = set()
            todo = [rel]
            while todo:
                for inc in self.includes.get(todo.pop(), []):
                    if inc and inc not in self.seen[rel]:
                        self.seen[rel].add(inc)
                        todo.append(inc)
        return self.seen[rel]

    def fills(self, hook):
        """Whether a source that can see the hook's declaration fills it."""
        if hook.has_default or hook.name in self.bare.get(os.path.splitext(hook.path)[0], set()):
            return True
        # Filling a member needs its type complete, so the filler sees the declaring header.
        holder = hook.holder.split(".")[-1]
        return any(rel == hook.path or hook.path in self.sees(rel)
                   for rel in self.fillers.get(hook.name, []) + self.fillers.get(holder, []))


def read_known(root):
    known = {}
    path = os.path.join(root, KNOWN_LIST)
    if not os.path.exists(path):
        return known
    for ln, text in enumerate(open(path, encoding="utf-8"), 1):
        text = text.strip()
        if not text or text.startswith("#"):
            continue
        key, _, owner = text.partition(" ")
        known[key] = (owner.strip(), ln)
    return known


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    root = os.path.abspath(argv[1])
    aliases = find_aliases(root)
    hooks = []
    for path in product_files(root, PRODUCT_DIRS, (".h", ".hpp")):
        hooks.extend(scan_header(path, os.path.relpath(path, root), aliases))
    sources = Sources(root)
    filled = sources.fills

    empty = [h for h in hooks if not h.optional and not filled(h)]
    if "--list" in argv:
        for h in sorted(hooks, key=lambda h: (h.path, h.line)):
            state = "optional: " + h.optional if h.optional else ("filled" if filled(h) else "EMPTY")
            print(f"{h.path}:{h.line}: {h.key}  {state}")
        return 0

    known = read_known(root)
    failures = 0
    empty_keys = set()
    for h in sorted(empty, key=lambda h: (h.path, h.line)):
        empty_keys.add(h.key)
        if h.key not in known:
            print(f"{h.path}:{h.line}: {h.key} is filled by nothing in the game: "
                  f"fill it, or say why it may stay empty with '// optional: <what happens when absent>'")
            failures += 1
    declared = {h.key for h in hooks}
    for key, (owner, ln) in sorted(known.items()):
        if key.count("::") > 1:
            continue  # a namespace-qualified line is the member-by-member check's (check-hooks-exact.py)
        if key not in declared:
            print(f"{KNOWN_LIST}:{ln}: {key} is no hook any more: take it off the list")
            failures += 1
        elif key not in empty_keys:
            print(f"{KNOWN_LIST}:{ln}: {key} ({owner}) is filled or optional now: take it off the list")
            failures += 1
    optional = sum(1 for h in hooks if h.optional)
    print(f"{len(hooks)} hooks: {len(hooks) - len(empty) - optional} filled, {optional} optional, "
          f"{len(empty)} empty ({len(known)} of them listed)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
