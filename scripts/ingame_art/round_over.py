"""The round-over overlay of the room: a dark band slides in behind "ROUND
OVER", which settles and then fades. Twelve frames of three ticks each, so
the clip plays 1.5 s at 24 frames a second, as long as the overlay waits
before it hands over to the summary."""


def _word(alpha):
    return (f'<child name="txt" x="-300" y="-50" alpha="{alpha:.2f}"><text size="76" color="#ffffff" bold="true" '
            'align="center" width="600" height="100" text="ROUND OVER">'
            '<glow color="#c81e5a" blurX="10" blurY="10" strength="4"/></text></child>')


def _band(alpha):
    return (f'<child name="band" x="-480" y="-70" alpha="{alpha:.2f}"><shape><fill color="#120a40" alpha="0.8"/>'
            '<rect width="960" height="140"/><endFill/><fill color="#f06a14"/><rect width="960" height="6"/>'
            '<rect y="134" width="960" height="6"/><endFill/></shape></child>')


def entries():
    frames = ""
    for i in range(12):
        grow = min(1.0, 0.6 + i * 0.1)
        fade = 1.0 if i < 9 else 1.0 - (i - 8) * 0.3
        frames += (f'<frame duration="3"><child name="banner" x="480" y="300" scaleX="{grow:.2f}" scaleY="{grow:.2f}">'
                   f'<sprite>{_band(fade)}{_word(fade)}</sprite></child></frame>')
    return [f'  <clip name="roundOver" mouseEnabled="false" mouseChildren="false">{frames}</clip>']
