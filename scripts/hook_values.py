"""What a value put into a std::function hook holds, as the exact hook check
(check-hooks-exact.py) reads it from libclang's cursors.

value_of(cursor) answers one of
  ("empty",)          nullptr, {}, a default-made function, a lambda that does
                      nothing (an empty body) or only logs that its part is
                      missing ("not in this build", "not available yet");
  ("member", field)   another std::function member, copied or moved: it holds
                      what that member holds, so it fills only if that one is;
  ("local", var)      a local variable: what its declaration put in, unless
                      something wrote it since (the caller knows);
  ("filled",)         anything else: a lambda with a body, a function, a
                      parameter, a call's result.
"""

STUB_PHRASES = ("not in this build", "not available yet")

ci = None  # clang.cindex, set by the check before any unit is read


def strip_wrappers(c):
    while c is not None and c.kind in (ci.CursorKind.UNEXPOSED_EXPR, ci.CursorKind.PAREN_EXPR):
        children = list(c.get_children())
        if len(children) != 1:
            break
        c = children[0]
    return c


def is_std_call(c, names):
    callee = c.referenced
    if c.kind != ci.CursorKind.CALL_EXPR or callee is None or callee.spelling not in names:
        return False
    parent = callee.semantic_parent
    while parent is not None and parent.kind == ci.CursorKind.NAMESPACE and parent.spelling != "std":
        parent = parent.semantic_parent  # libstdc++'s inline namespaces
    return parent is not None and parent.spelling == "std"


def expression_children(c):
    return [a for a in c.get_children() if a.kind.is_expression()]


def value_of(c):
    c = strip_wrappers(c)
    if c is None:
        return ("empty",)
    kind = c.kind
    if kind == ci.CursorKind.CXX_NULL_PTR_LITERAL_EXPR:
        return ("empty",)
    if kind == ci.CursorKind.INIT_LIST_EXPR:
        children = list(c.get_children())
        if not children:
            return ("empty",)
        return value_of(children[0]) if len(children) == 1 else ("filled",)
    if kind in (ci.CursorKind.CALL_EXPR, ci.CursorKind.UNEXPOSED_EXPR) and c.referenced is not None \
            and c.referenced.kind == ci.CursorKind.CONSTRUCTOR:
        args = expression_children(c)
        if not args:
            return ("empty",)
        return value_of(args[0]) if len(args) == 1 else ("filled",)
    if is_std_call(c, ("move", "forward", "as_const")):
        args = list(c.get_arguments())
        return value_of(args[0]) if len(args) == 1 else ("filled",)
    if kind == ci.CursorKind.MEMBER_REF_EXPR and c.referenced is not None \
            and c.referenced.kind == ci.CursorKind.FIELD_DECL:
        return ("member", c.referenced)
    if kind == ci.CursorKind.DECL_REF_EXPR and c.referenced is not None \
            and c.referenced.kind == ci.CursorKind.VAR_DECL and is_local(c.referenced):
        return ("local", c.referenced)
    if kind == ci.CursorKind.LAMBDA_EXPR and is_stub_lambda(c):
        return ("empty",)
    return ("filled",)


def is_local(var):
    parent = var.semantic_parent
    return parent is not None and parent.kind in (ci.CursorKind.FUNCTION_DECL, ci.CursorKind.CXX_METHOD,
                                                  ci.CursorKind.CONSTRUCTOR, ci.CursorKind.DESTRUCTOR,
                                                  ci.CursorKind.FUNCTION_TEMPLATE)


def local_initialiser(var):
    """The value a local's declaration gives it: its initialiser, or empty."""
    values = expression_children(var)
    return value_of(values[-1]) if values else ("empty",)


def is_stub_lambda(lam):
    """A lambda whose body does nothing, or only says that its part is missing."""
    bodies = [b for b in lam.get_children() if b.kind == ci.CursorKind.COMPOUND_STMT]
    if not bodies:
        return False
    statements = list(bodies[-1].get_children())
    if not statements:
        return True
    logged = False
    for s in statements:
        if s.kind == ci.CursorKind.RETURN_STMT and all(is_literal(v) for v in s.get_children()):
            continue
        text = " ".join(t.spelling for t in s.get_tokens())
        if s.kind.is_expression() and any(p in text for p in STUB_PHRASES):
            logged = True
            continue
        return False
    return logged


def is_literal(c):
    c = strip_wrappers(c)
    return c is not None and c.kind in (ci.CursorKind.CXX_BOOL_LITERAL_EXPR, ci.CursorKind.INTEGER_LITERAL,
                                        ci.CursorKind.FLOATING_LITERAL, ci.CursorKind.STRING_LITERAL,
                                        ci.CursorKind.CXX_NULL_PTR_LITERAL_EXPR, ci.CursorKind.INIT_LIST_EXPR)


def is_empty_value(c):
    """Whether an initialiser or a right-hand side leaves a std::function empty."""
    return value_of(c)[0] == "empty"


def place_id(c):
    loc = c.location
    return (loc.file.name if loc.file else "", loc.line, loc.column)


def forwarding_indexes(callee, count):
    """The arguments of a call that bind to a forwarding reference (`F&&` of a template's own parameter):
    what the template does with them is not seen, and passing a hook on is no fill of it."""
    if callee is None:
        return set()
    template = ci.conf.lib.clang_getSpecializedCursorTemplate(callee)
    if template is None or template.kind != ci.CursorKind.FUNCTION_TEMPLATE:
        return set()
    params = [p for p in template.get_children() if p.kind == ci.CursorKind.PARM_DECL]
    found = set()
    for i in range(count):
        if not params:
            break
        p = params[min(i, len(params) - 1)]
        t = p.type
        if t.kind == ci.TypeKind.RVALUEREFERENCE and t.get_pointee().get_canonical().spelling.startswith("type-parameter-"):
            found.add(i)
    return found
