"""The social popups' tab bar, shared by the message centre, the send-gifts
popup and the invite dialog: three tab buttons ("tabMessagingCenter",
"tabSendGifts", "tabInviteFriends") with the frames normal, over, down and
disabled, in the popups' style (deep purple, gold, white text)."""

TABS = (("tabMessagingCenter", "Messages"), ("tabSendGifts", "Send Gifts"), ("tabInviteFriends", "Invite Friends"))
TAB_W, TAB_H = 150, 32


def _face(fill, caption, ink):
    return (f'<child><shape><fill color="{fill}"/><stroke width="2" color="#ffd24a"/><roundRect width="{TAB_W}" '
            f'height="{TAB_H + 12}" radius="12"/><endFill/></shape></child>'
            f'<child name="text" y="7"><text size="14" color="{ink}" bold="true" align="center" width="{TAB_W}" '
            f'height="22" text="{caption}"/></child>')


def tab_classes(prefix):
    """The three tab clips of one library, named prefix + the tab's id."""
    out = []
    for tab, caption in TABS:
        frames = "".join(f'<frame label="{label}">{_face(fill, caption, ink)}</frame>'
                         for label, fill, ink in (("normal", "#3b2470", "#ffffff"), ("over", "#5a3aa0", "#ffffff"),
                                                  ("down", "#ffd24a", "#2a1552"), ("disabled", "#4a4a5a", "#a0a0b0")))
        out.append(f'  <clip name="{prefix}{tab}">{frames}</clip>')
    return out


def tab_children(prefix, x, y):
    """The tab bar's children, left to right from (x, y); their lower part hides under the panel drawn after them."""
    return "".join(f'<child name="{tab}" class="{prefix}{tab}" x="{x + i * (TAB_W + 8)}" y="{y}"/>'
                   for i, (tab, _) in enumerate(TABS))
