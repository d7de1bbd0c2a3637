"""The chat box of the web room and one chat line.

"chat" holds "chatMc" (the list "outputMc" with "contenedor_mc", "mask_mc"
and "scrollBar_mc" holding "ruler_mc" and "background_mc"; the smiley panel
"smilePanel" with the same list children and its shop button "buyBtn"; the
input area "imputMc"; the block and report panel "boqMc" with "blokBtn" and
"reportBtn"; the buttons "sendBtn", "smileBtn" and "offBtn") and the off
cover "chatOff" with its own "offBtn". "chatCell" is one line: a white
"background" the line stretches behind its text. Same style as the rest of
the library: deep blue panels, white outlines, warm orange accents.
"""

W, H = 230, 300          # the box
LIST_X, LIST_Y, LIST_W, LIST_H = 8, 8, 200, 230
INPUT_X, INPUT_Y, INPUT_W, INPUT_H = 8, 248, 150, 22
PANEL_W, PANEL_H = 3 * 35, 120


def rect(w, h, fill, stroke=None, radius=6, alpha=1):
    s = f'<stroke width="2" color="{stroke}"/>' if stroke else ""
    return (f'<shape><fill color="{fill}" alpha="{alpha}"/>{s}<roundRect width="{w}" height="{h}" radius="{radius}"/>'
            f'<endFill/><noStroke/></shape>')


def button(name, x, y, w, h, label, top="#ffb03b", bottom="#f06a14", can_disable=False):
    """A chat button; one that can be disabled has the frames "normal" and
    "disabled" (greyed), which the box switches between."""
    def face(top, bottom):
        return (f'<shape><linearGradient width="{w}" height="{h}" rotation="90"><stop ratio="0" color="{top}"/>'
                f'<stop ratio="1" color="{bottom}"/></linearGradient><stroke width="2" color="#ffffff"/>'
                f'<roundRect width="{w}" height="{h}" radius="{h / 2}"/><endFill/><noStroke/></shape>')
    text = (f'<text size="12" color="#ffffff" bold="true" align="center" width="{w}" height="{h}" text="{label}"/>')

    def frame(label, top, bottom):
        named = f' label="{label}"' if label else ""
        return f'<frame{named}><child>{face(top, bottom)}</child><child y="{(h - 16) / 2}">{text}</child></frame>'
    frames = (frame("normal", top, bottom) + frame("disabled", "#b8b0a8", "#8a8078")) if can_disable else frame("", top, bottom)
    return (f'<child name="{name}" x="{x}" y="{y}"><clip buttonMode="true" mouseChildren="false">{frames}</clip></child>')


def scroll_list(w, h):
    return (f'<child name="contenedor_mc"><sprite/></child>'
            f'<child name="mask_mc">{rect(w, h, "#ffffff", radius=0)}</child>'
            f'<child name="scrollBar_mc" x="{w + 2}"><sprite>'
            f'<child name="background_mc">{rect(10, h, "#0b1e44", radius=5, alpha=0.4)}</child>'
            # The thumb is pressed and dragged: a sprite around its shape.
            f'<child name="ruler_mc"><sprite buttonMode="true"><child>{rect(10, 30, "#ffb03b", "#ffffff", radius=5)}</child>'
            f'</sprite></child></sprite></child>')


def entries():
    out = []
    add = out.append
    add('  <!-- The chat box of the web room and one chat line. -->')
    add(f'  <sprite name="chatCell"><child name="background">{rect(LIST_W, 18, "#ffffff", radius=0, alpha=0.9)}</child></sprite>')
    panel = (f'<child name="smilePanel" x="{INPUT_X}" y="{INPUT_Y - PANEL_H - 34}"><sprite>'
             f'<child x="-4" y="-4">{rect(PANEL_W + 20, PANEL_H + 38, "#1b3a7a", "#ffffff")}</child>'
             f'{scroll_list(PANEL_W, PANEL_H)}{button("buyBtn", 0, PANEL_H + 6, PANEL_W, 22, "Shop")}</sprite></child>')
    boq = (f'<child name="boqMc" x="40" y="80"><sprite><child>{rect(150, 80, "#1b3a7a", "#ffffff")}</child>'
           f'{button("blokBtn", 10, 12, 130, 24, "Block")}{button("reportBtn", 10, 44, 130, 24, "Report")}</sprite></child>')
    chat_mc = (f'<child name="chatMc"><sprite>'
               f'<child>{rect(W, H, "#1b3a7a", "#ffffff", radius=12)}</child>'
               f'<child name="outputMc" x="{LIST_X}" y="{LIST_Y}"><sprite>{scroll_list(LIST_W, LIST_H)}</sprite></child>'
               f'<child x="{INPUT_X}" y="{INPUT_Y}">{rect(INPUT_W, INPUT_H, "#ffffff", "#0b1e44", radius=4)}</child>'
               f'<child name="imputMc" x="{INPUT_X}" y="{INPUT_Y}">{rect(INPUT_W, INPUT_H, "#ffffff", radius=4, alpha=0.01)}</child>'
               f'{button("sendBtn", INPUT_X + INPUT_W + 6, INPUT_Y, 58, INPUT_H, "Send", can_disable=True)}'
               f'{button("smileBtn", INPUT_X, INPUT_Y + INPUT_H + 4, 30, 22, ":)", "#ffe066", "#f0a81c")}'
               f'{button("offBtn", W - 50, INPUT_Y + INPUT_H + 4, 42, 22, "Off", "#5b8ef0", "#2a4fb8")}'
               f'{panel}{boq}</sprite></child>')
    chat_off = (f'<child name="chatOff"><sprite><child>{rect(W, H, "#0b1e44", "#ffffff", radius=12, alpha=0.92)}</child>'
                f'<child x="0" y="{H / 2 - 30}"><text size="14" color="#ffffff" bold="true" align="center" width="{W}" '
                f'height="24" text="Chat is off"/></child>'
                f'{button("offBtn", W / 2 - 30, H / 2, 60, 24, "On", "#29c46a", "#1d8a4a")}</sprite></child>')
    add(f'  <sprite name="chat">{chat_mc}{chat_off}</sprite>')
    return out
