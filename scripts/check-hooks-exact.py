#!/usr/bin/env python3
"""Every hook of the game is filled by the game, matched by the member itself.

The compiler's own reading of the build: each game unit of a build tree's
compile_commands.json (unity batches included; test programs, benchmarks,
fuzz targets and the runtime's own units left out) is parsed with libclang,
one process per core, and
  - a hook is a public data member of a public record declared in a header
    of the game's folders whose type is, through any alias, `std::function<...>`,
    known by its holder's qualified name and its own (`fw::ScreenHooks::opened`);
  - a fill is a place in a game source (tests excluded) that refers to that
    very member: an assignment (`h.x = ...`), a designated or positional
    aggregate initialiser, a constructor's member initialiser, a default in
    the declaration, `std::exchange`, `swap` or `assign`, or a place that may
    write it through another name: the member passed by non-const reference
    (not to a forwarding template's `F&&`, which only passes it on), bound to
    a non-const reference or returned as one, or its address taken;
  - what flows in must hold something (scripts/hook_values.py): `nullptr`,
    `{}`, a default-made function, a local declared empty and not written
    since, and a lambda with an empty body or one that only logs that its part
    is "not in this build" or "not available yet" fill nothing; another
    member's value (`h.x = other.y`) fills once that member is filled.
A member of another hook set with the same name fills nothing here.

An optional hook says so on its declaration, as for scripts/check-hooks.py:
    std::function<void()> devCommand;  // optional: <what happens when absent>
The known list (cmake/tests/unfilled-hooks.txt) holds the hooks still waiting
for their owner; a listed hook that is filled or optional now fails too.

Usage: check-hooks-exact.py <source root> <build dir> [--jobs N] [--list] [--verbose]
Exits 77 (the test's skip code) when libclang's Python module or library is
missing, saying which.
"""
import json
import multiprocessing
import os
import runpy
import shlex
import sys
import time
import types

SKIP = 77
LIBCLANG_CANDIDATES = ["/usr/lib/llvm-14/lib/libclang.so.1", "/usr/lib/llvm-14/lib/libclang-14.so.1",
                       "/usr/lib/x86_64-linux-gnu/libclang-14.so.1"]
# The Debian package installs the module for the system's Python; another
# interpreter first in PATH (pyenv, a venv) finds it there too.
SYSTEM_SITE = "/usr/lib/python3/dist-packages"

# The by-name check's readers: its folders, its comment reader, its known list.
by_name = types.SimpleNamespace(**runpy.run_path(
    os.path.join(os.path.dirname(os.path.abspath(__file__)), "check-hooks.py"), run_name="check_hooks"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hook_values  # noqa: E402  (what a value put into a hook holds)
from hook_values import value_of, is_std_call, is_empty_value, place_id, forwarding_indexes  # noqa: E402

ci = None


def load_clang():
    """libclang's module with its library set, or the reason it cannot be had."""
    global ci
    try:
        import clang.cindex as module
    except ImportError:
        if SYSTEM_SITE in sys.path or not os.path.isdir(SYSTEM_SITE):
            return "no Python module clang.cindex (install python3-clang-14)"
        sys.path.append(SYSTEM_SITE)
        try:
            import clang.cindex as module
        except ImportError:
            return "no Python module clang.cindex (install python3-clang-14)"
    library = os.environ.get("BINGO_LIBCLANG") or next((p for p in LIBCLANG_CANDIDATES if os.path.exists(p)), None)
    if library is None:
        return "no libclang library (install libclang1-14, or name it in BINGO_LIBCLANG)"
    if not module.Config.loaded:
        module.Config.set_library_file(library)
    try:
        module.Index.create()
    except Exception as error:  # the library does not load: say so, the check cannot run
        return f"libclang at {library} does not load: {error}"
    ci = module
    hook_values.ci = module
    return None


class Unit:
    """One compile command: the sources it compiles and the arguments libclang needs."""

    def __init__(self, entry, root):
        directory = entry["directory"]
        args = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        self.file = os.path.normpath(os.path.join(directory, entry["file"]))
        self.directory = directory
        self.args = clang_args(args, self.file)
        self.sources = unit_sources(self.file)
        self.root = root

    def is_game(self):
        rels = [os.path.relpath(s, self.root) for s in self.sources]
        return bool(rels) and all(is_game_path(r) for r in rels)


def clang_args(args, source):
    """The compiler's arguments without the compiler, the output, the source and what libclang refuses."""
    out = []
    i = 1
    while i < len(args) and not args[i].startswith("-"):  # a launcher's compiler: `ccache c++ ...`
        i += 1
    while i < len(args):
        a = args[i]
        if a in ("-o", "-MF", "-MT", "-MQ"):
            i += 2
            continue
        if a == "-Xclang" and i + 1 < len(args) and args[i + 1] == "-include-pch":
            i += 4
            continue
        if a in ("-c", "-Werror") or a.startswith(("-Werror=", "-MD", "-MMD", "-fdiagnostics-color")):
            i += 1
            continue
        if os.path.normpath(a) == source or a == source:
            i += 1
            continue
        out.append(a)
        i += 1
    return out + ["-Wno-unknown-warning-option", "-Wno-everything", "-ferror-limit=0"]


def unit_sources(path):
    """The sources a unit compiles: a unity batch's included files, or the file itself."""
    if "/Unity/unity_" not in path:
        return [path]
    found = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("#include"):
                found.append(line.split('"')[1])
    return found


def is_game_path(rel):
    if rel.startswith(".."):
        return False
    parts = rel.split(os.sep)
    return parts[0] in by_name.PRODUCT_DIRS and not by_name.is_test_path(rel)


# ---- what one unit holds: run in a worker process ----

def qualified(cursor):
    names = []
    c = cursor
    while c is not None and c.kind != ci.CursorKind.TRANSLATION_UNIT:
        names.append(c.spelling or "<anonymous>")
        c = c.semantic_parent
    return names[::-1]


def holder_key(field):
    """`ns::Holder.Inner::member`: the namespaces, the records, the member."""
    parts = []
    c = field.semantic_parent
    records = []
    while c is not None and c.kind != ci.CursorKind.TRANSLATION_UNIT:
        if c.kind in RECORD_KINDS:
            records.append(c.spelling or "<anonymous>")
        elif c.kind == ci.CursorKind.NAMESPACE:
            parts.append(c.spelling or "<anonymous>")
        c = c.semantic_parent
    ns = "::".join(parts[::-1])
    holder = ".".join(records[::-1])
    return (ns + "::" if ns else "") + holder + "::" + field.spelling


def is_function_type(t):
    spelling = t.get_canonical().spelling
    for prefix in ("const ", "volatile "):
        while spelling.startswith(prefix):
            spelling = spelling[len(prefix):]
    return spelling.startswith("std::function<")


def is_public_hook(field):
    if field.access_specifier != ci.AccessSpecifier.PUBLIC or not is_function_type(field.type):
        return False
    c = field.semantic_parent
    while c is not None and c.kind in RECORD_KINDS:
        parent = c.semantic_parent
        if parent is not None and parent.kind in RECORD_KINDS and c.access_specifier != ci.AccessSpecifier.PUBLIC:
            return False
        c = parent
    return c is not None and c.kind in (ci.CursorKind.NAMESPACE, ci.CursorKind.TRANSLATION_UNIT)


class Collector:
    def __init__(self, root):
        self.root = root
        self.hooks = {}    # key -> (rel path, line, (start line, end line), filled by its default)
        self.fills = {}    # key -> set of "rel:line"
        self.depends = {}  # key -> set of ("rel:line", key of the member whose value it takes)
        self.fields = set()  # every std::function member declared in a game file, hook or not
        self.file_game = {}
        self.local_fills = []     # (member, place, local variable): resolved once the unit is read
        self.written_locals = set()

    def game_rel(self, cursor):
        f = cursor.location.file
        if f is None:
            return None
        name = f.name
        known = self.file_game.get(name)
        if known is None:
            # Headers are seen through the build's staging links: the real file counts.
            rel = os.path.relpath(os.path.realpath(name), self.root)
            known = rel if is_game_path(rel) else ""
            self.file_game[name] = known
        return known or None

    def field_key(self, field):
        if field is None or field.kind != ci.CursorKind.FIELD_DECL or not is_function_type(field.type):
            return None
        return holder_key(field)

    def place(self, where):
        rel = self.game_rel(where)
        return f"{rel}:{where.location.line}" if rel is not None else None

    def fill(self, field, where):
        key = self.field_key(field)
        place = self.place(where) if key is not None else None
        if place is not None:
            self.fills.setdefault(key, set()).add(place)

    def fill_with(self, field, where, value):
        """The member takes a value: a fill when the value holds something, and when it is another
        member's, only if that member is filled (settled once every unit is read)."""
        key = self.field_key(field)
        place = self.place(where) if key is not None else None
        if place is None:
            return
        held = value_of(value) if value is not None else ("filled",)
        self.take(key, place, held)

    def take(self, key, place, held):
        if held[0] == "filled":
            self.fills.setdefault(key, set()).add(place)
        elif held[0] == "member":
            source = self.field_key(held[1])
            if source is None:
                self.fills.setdefault(key, set()).add(place)
            elif source != key:
                self.depends.setdefault(key, set()).add((place, source))
        elif held[0] == "local":
            self.local_fills.append((key, place, held[1]))

    def settle_locals(self):
        """A local that nothing wrote after its declaration holds what the declaration gave it."""
        for key, place, var in self.local_fills:
            if place_id(var) in self.written_locals:
                held = ("filled",)
            else:
                held = hook_values.local_initialiser(var)
                if held[0] == "local":
                    held = ("filled",)
            self.take(key, place, held)

    def write_target(self, target, value, swapped=False):
        """`target = value` or a swap's side: a member takes the value; a local may now hold anything
        (but what a swap gives a local is the member's old value, which no later read here takes)."""
        target = strip_parens(target)
        if target.kind == ci.CursorKind.MEMBER_REF_EXPR:
            self.fill_with(target.referenced, target, value)
        elif target.kind == ci.CursorKind.DECL_REF_EXPR and target.referenced is not None and not swapped:
            if value is None or value_of(value)[0] != "empty":
                self.written_locals.add(place_id(target.referenced))

    def declare(self, field, rel):
        if not is_function_type(field.type):
            return
        key = holder_key(field)
        self.fields.add(key)
        value = [c for c in field.get_children() if c.kind.is_expression()]
        if value:
            self.fill_with(field, field, value[-1])
        if not rel.endswith((".h", ".hpp", ".inl")) or not is_public_hook(field):
            return
        defaulted = bool(value) and not is_empty_value(value[-1])
        self.hooks[key] = (rel, field.location.line, (field.extent.start.line, field.extent.end.line), defaulted)

    def top(self, cursor):
        """Declarations at namespace scope: only the game's own files are walked."""
        for c in cursor.get_children():
            if c.kind == ci.CursorKind.NAMESPACE:
                if self.game_rel(c) is not None:
                    self.top(c)
            elif self.game_rel(c) is not None:
                self.walk(c, None)

    def walk(self, c, parent):
        kind = c.kind
        if kind == ci.CursorKind.FIELD_DECL:
            rel = self.game_rel(c)
            if rel is not None:
                self.declare(c, rel)
        elif kind == ci.CursorKind.MEMBER_REF_EXPR:
            self.member_use(c, parent)
        elif kind == ci.CursorKind.INIT_LIST_EXPR:
            self.init_list(c)
        elif kind == ci.CursorKind.CONSTRUCTOR:
            self.member_initialisers(c)
        elif kind == ci.CursorKind.UNARY_OPERATOR:
            self.address_of(c)
        elif kind == ci.CursorKind.CALL_EXPR:
            self.call(c)
        for child in c.get_children():
            self.walk(child, c)

    def member_use(self, ref, parent):
        """A use that may write the member through another name."""
        if parent is None or self.field_key(ref.referenced) is None:
            return
        if parent.kind in (ci.CursorKind.RETURN_STMT, ci.CursorKind.VAR_DECL):
            # Without a conversion between them, the member is bound to a non-const reference.
            self.fill(ref.referenced, ref)

    def call(self, call):
        args = list(call.get_arguments())
        callee = call.referenced
        if call.spelling == "operator=" and args:
            self.write_target(args[0], args[1] if len(args) > 1 else None)
            args = args[1:]
        if is_std_call(call, ("move", "forward", "as_const")):
            return
        if is_std_call(call, ("exchange",)) and args:
            # The first takes the second's value; the old value flows out.
            self.write_target(args[0], args[1] if len(args) > 1 else None)
            return
        if is_std_call(call, ("swap",)) and len(args) == 2:
            self.write_target(args[0], args[1], swapped=True)
            self.write_target(args[1], args[0], swapped=True)
            return
        if callee is not None and callee.kind == ci.CursorKind.CXX_METHOD and call.spelling in ("swap", "assign"):
            method = next((c for c in call.get_children() if c.kind == ci.CursorKind.MEMBER_REF_EXPR), None)
            target = next(iter(method.get_children()), None) if method is not None else None
            if target is not None and is_function_type(target.type):
                swapped = call.spelling == "swap"
                self.write_target(target, args[0] if args else None, swapped)
                if swapped and args:
                    self.write_target(args[0], target, swapped)
                return
        forwarded = None
        for i, a in enumerate(args):
            a = strip_parens(a)
            # A const reference or a copy goes through a conversion first (an unexposed cast).
            if a.kind == ci.CursorKind.MEMBER_REF_EXPR:
                if forwarded is None:
                    forwarded = forwarding_indexes(callee, len(args))
                if i not in forwarded:
                    self.fill(a.referenced, a)
            elif a.kind == ci.CursorKind.DECL_REF_EXPR and a.referenced is not None:
                self.written_locals.add(place_id(a.referenced))

    def address_of(self, op):
        tokens = list(op.get_tokens())
        if tokens and tokens[0].spelling == "&":
            for child in op.get_children():
                target = strip_parens(child)
                if target.kind in (ci.CursorKind.MEMBER_REF_EXPR, ci.CursorKind.DECL_REF_EXPR):
                    self.fill(target.referenced, target)
                    if target.referenced is not None:
                        self.written_locals.add(place_id(target.referenced))

    def member_initialisers(self, ctor):
        children = list(ctor.get_children())
        for i, c in enumerate(children):
            if c.kind == ci.CursorKind.MEMBER_REF and i + 1 < len(children):
                value = children[i + 1]
                # `: member()` and `: member(nullptr)` leave it empty.
                if value.kind.is_expression():
                    self.fill_with(c.referenced, c, value)

    def init_list(self, init):
        children = list(init.get_children())
        designated = [c for c in children if c.kind == ci.CursorKind.UNEXPOSED_EXPR
                      and any(g.kind == ci.CursorKind.MEMBER_REF for g in c.get_children())]
        if designated:
            for d in designated:
                parts = list(d.get_children())
                refs = [p for p in parts if p.kind == ci.CursorKind.MEMBER_REF]
                values = [p for p in parts if p.kind != ci.CursorKind.MEMBER_REF]
                if refs and values:
                    self.fill_with(refs[-1].referenced, refs[-1], values[-1])
            return
        record = init.type.get_canonical().get_declaration()
        if record is None or record.kind not in RECORD_KINDS:
            return
        slots = []
        for c in record.get_children():
            if c.kind == ci.CursorKind.CXX_BASE_SPECIFIER:
                slots.append(None)
            elif c.kind == ci.CursorKind.FIELD_DECL:
                slots.append(c)
        for field, value in zip(slots, children):
            if field is not None:
                self.fill_with(field, value, value)


def strip_parens(c):
    while c.kind == ci.CursorKind.PAREN_EXPR:
        children = list(c.get_children())
        if len(children) != 1:
            break
        c = children[0]
    return c


RECORD_KINDS = ()


def parse_unit(job):
    """Worker: (unit file, directory, args, root) -> (file, hooks, fills, errors, seconds)."""
    global RECORD_KINDS
    path, directory, args, root = job
    start = time.monotonic()
    if ci is None:
        load_clang()
    RECORD_KINDS = (ci.CursorKind.STRUCT_DECL, ci.CursorKind.CLASS_DECL, ci.CursorKind.UNION_DECL,
                    ci.CursorKind.CLASS_TEMPLATE, ci.CursorKind.CLASS_TEMPLATE_PARTIAL_SPECIALIZATION)
    cwd = os.getcwd()
    os.chdir(directory)
    try:
        tu = ci.Index.create().parse(path, args=args)
    finally:
        os.chdir(cwd)
    errors = [f"{d.location.file}:{d.location.line}: {d.spelling}" for d in tu.diagnostics
              if d.severity >= ci.Diagnostic.Error]
    collector = Collector(root)
    collector.top(tu.cursor)
    collector.settle_locals()
    found = (collector.hooks, collector.fills, collector.depends, collector.fields)
    return path, found, errors[:5], time.monotonic() - start


# ---- the whole build ----

def game_units(build, root):
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    units = [Unit(e, root) for e in entries]
    seen = set()
    game = []
    for u in units:
        if u.is_game() and u.file not in seen:
            seen.add(u.file)
            game.append(u)
    return game, len(units)


def optional_notes(root, hooks):
    """Each hook's "optional:" note, read from its declaration's comments."""
    notes = {}
    by_file = {}
    for key, (rel, line, span, _) in hooks.items():
        by_file.setdefault(rel, []).append((key, line, span))
    for rel, items in by_file.items():
        with open(os.path.join(root, rel), encoding="utf-8") as f:
            code, comments = by_name.strip(f.read())
        code_lines = code.split("\n")
        for key, line, (first, last) in items:
            notes[key] = by_name.optional_note(comments, code_lines, first, max(line, last))
    return notes


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    if len(args) < 2:
        print(__doc__)
        return 2
    jobs = os.cpu_count() or 1
    if "--jobs" in argv:
        asked = argv[argv.index("--jobs") + 1]
        args = [a for a in args if a != asked]
        jobs = max(1, min(int(asked), jobs))
    root, build = os.path.realpath(args[0]), os.path.abspath(args[1])
    reason = load_clang()
    if reason:
        print(f"check-hooks-exact: SKIPPED, {reason}: the hooks are not checked member by member in this tree")
        return SKIP
    if not os.path.exists(os.path.join(build, "compile_commands.json")):
        print(f"check-hooks-exact: {build} has no compile_commands.json (configure with CMAKE_EXPORT_COMPILE_COMMANDS=ON)")
        return 2
    start = time.monotonic()
    units, all_units = game_units(build, root)
    hooks, fills, depends, fields, failed = {}, {}, {}, set(), []
    slowest = (0.0, "")
    with multiprocessing.Pool(jobs) as pool:
        for path, (unit_hooks, unit_fills, unit_depends, unit_fields), errors, seconds in pool.imap_unordered(
                parse_unit, [(u.file, u.directory, u.args, root) for u in units]):
            hooks.update(unit_hooks)
            fields.update(unit_fields)
            for key, places in unit_fills.items():
                fills.setdefault(key, set()).update(places)
            for key, sources in unit_depends.items():
                depends.setdefault(key, set()).update(sources)
            if errors:
                failed.append((path, errors))
            slowest = max(slowest, (seconds, os.path.relpath(path, build)))
            if "--verbose" in argv:
                print(f"{seconds:6.1f} s  {os.path.relpath(path, build)}", file=sys.stderr, flush=True)
    settle(fills, depends, fields)
    notes = optional_notes(root, hooks)
    elapsed = time.monotonic() - start

    def state(key):
        if notes.get(key):
            return "optional: " + notes[key]
        return "filled" if fills.get(key) else "EMPTY"

    if "--list" in argv:
        for key in sorted(hooks, key=lambda k: (hooks[k][0], hooks[k][1])):
            rel, line = hooks[key][:2]
            where = " ".join(sorted(fills.get(key, ())))
            print(f"{rel}:{line}: {key}  {state(key)}{'  ' + where if where and not notes.get(key) else ''}")
    failures = 0
    for path, errors in failed:
        print(f"{os.path.relpath(path, build)} does not parse, so what it fills is not seen:")
        for e in errors:
            print("    " + e)
        failures += 1
    empty = {k for k in hooks if state(k) == "EMPTY"}
    known = by_name.read_known(root)
    if "--list" not in argv:
        for key in sorted(empty, key=lambda k: (hooks[k][0], hooks[k][1])):
            if key not in known and short_key(key) not in known:
                rel, line = hooks[key][:2]
                print(f"{rel}:{line}: {short_key(key)} is filled by nothing in the game: "
                      f"fill it, or say why it may stay empty with '// optional: <what happens when absent>'")
                failures += 1
    short_keys = {short_key(k): k for k in hooks}
    for listed, (owner, ln) in sorted(known.items()):
        key = listed if listed in hooks else short_keys.get(listed)
        if key is None:
            print(f"{by_name.KNOWN_LIST}:{ln}: {listed} is no hook any more: take it off the list")
            failures += 1
        elif key not in empty:
            print(f"{by_name.KNOWN_LIST}:{ln}: {listed} ({owner}) is filled or optional now: take it off the list")
            failures += 1
    optional = sum(1 for k in hooks if notes.get(k))
    print(f"check-hooks-exact: {len(units)} game units parsed of {all_units} in the build, {jobs} processes, "
          f"{elapsed:.1f} s (slowest unit {slowest[0]:.1f} s: {slowest[1]})")
    print(f"{len(hooks)} hooks, {sum(len(v) for v in fills.values())} fills: {len(hooks) - len(empty) - optional} "
          f"filled, {optional} optional, {len(empty)} empty ({len(known)} listed)")
    return 1 if failures else 0


def settle(fills, depends, fields):
    """A member that takes another's value is filled once that one is: followed to its end. A member
    declared outside the game's files is taken as filled (what fills it is not read here)."""
    changed = True
    while changed:
        changed = False
        for key, sources in depends.items():
            if key in fills:
                continue
            places = {place for place, source in sources if source in fills or source not in fields}
            if places:
                fills[key] = places
                changed = True


def short_key(key):
    """The key without its namespaces, as the by-name check and the known list write it."""
    holder, _, member = key.rpartition("::")
    return holder.split("::")[-1] + "::" + member


if __name__ == "__main__":
    sys.exit(main(sys.argv))
