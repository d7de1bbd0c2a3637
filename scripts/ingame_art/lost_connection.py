"""The lost-connection popup of the "ui" library: "lostConnection" with the
text field "text" and the buttons "waitBtn", "closeBtn" and
"closeRefundBtn". Drawn with the library's own popup panel, dim and button
faces, so it looks like the other notices; the close and close-with-refund
buttons share a place, as only one of them shows at a time.
"""


def button(name, label_class):
    frames = []
    for state in ("normal", "over", "down", "disabled"):
        frames.append(f'<frame label="{state}"><child name="face" class="ButtonFace_{state}"/>'
                      f'<child name="text" class="{label_class}" y="14"/><child name="hit" class="HitArea"/></frame>')
    return f'  <clip name="{name}">{"".join(frames)}</clip>'


def entries():
    return []


def ui_entries():
    label = ('<text name="{name}" size="20" color="#ffffff" bold="true" align="center" width="200" height="32" '
             'text="{text}"><glow color="#120a40" blurX="3" blurY="3" strength="3"/></text>')
    return [
        '  ' + label.format(name="LostConnectionWaitLabel", text="WAIT"),
        '  ' + label.format(name="LostConnectionCloseLabel", text="CLOSE"),
        '  ' + label.format(name="LostConnectionRefundLabel", text="CLOSE &amp; REFUND"),
        button("LostConnectionWaitButton", "LostConnectionWaitLabel"),
        button("LostConnectionCloseButton", "LostConnectionCloseLabel"),
        button("LostConnectionRefundButton", "LostConnectionRefundLabel"),
        '  <text name="LostConnectionTitle" size="28" color="#ffffff" bold="true" align="center" width="520" height="44" '
        'text="Connection lost"><glow color="#120a40" blurX="6" blurY="6" strength="3"/></text>',
        '  <text name="LostConnectionText" size="20" color="#2b2b40" align="center" multiline="true" wordWrap="true" '
        'width="460" height="130" text="The room is not answering. Wait for it, or leave the room."/>',
        '  <clip name="lostConnection"><frame>'
        '<child name="dim" class="Dim"/>'
        '<child name="panel" class="PopupPanel" x="220" y="150"/>'
        '<child name="title" class="LostConnectionTitle" x="220" y="164"/>'
        '<child name="text" class="LostConnectionText" x="250" y="250"/>'
        '<child name="waitBtn" class="LostConnectionWaitButton" x="250" y="400"/>'
        '<child name="closeBtn" class="LostConnectionCloseButton" x="510" y="400"/>'
        '<child name="closeRefundBtn" class="LostConnectionRefundButton" x="510" y="400"/>'
        '</frame></clip>',
    ]
