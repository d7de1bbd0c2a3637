"""The saving indicator "savingProgressIcon" of the "ui" library: frames
"saving" (a blue disc with a white disk), "ok" (a green disc with a tick)
and "error" (an orange disc with "!"). The indicator stands at the stage's
top-left corner over every screen, in a room over the ball strip, whose
newest ball sits just inside that corner: the disc is small and tucked
into the corner, above and left of the strip's first slot."""

# The disc's own drawing is 36 x 36 around (18, 18); it is shown at half
# size, one point in from the corner: 2 to 18 on both axes.
PLACE = 'x="1" y="1" scaleX="0.5" scaleY="0.5"'


def entries():
    return []


def ui_entries():
    return [
        '  <shape name="SavingDisc"><fill color="#2a4fb8"/><circle x="18" y="18" radius="16"/><endFill/><fill color="#ffffff"/>'
        '<rect x="10" y="11" width="16" height="14"/><endFill/></shape>',
        '  <shape name="SavingOkDisc"><fill color="#2f9e44"/><circle x="18" y="18" radius="16"/><endFill/><stroke width="4" color="#ffffff"/>'
        '<path><moveTo x="10" y="18"/><lineTo x="16" y="24"/><lineTo x="27" y="12"/></path><noStroke/></shape>',
        '  <shape name="SavingErrorDisc"><fill color="#d9480f"/><circle x="18" y="18" radius="16"/><endFill/><fill color="#ffffff"/>'
        '<rect x="16" y="8" width="4" height="13"/><rect x="16" y="24" width="4" height="4"/><endFill/></shape>',
        '  <clip name="savingProgressIcon">'
        f'<frame label="saving"><child name="icon" class="SavingDisc" {PLACE}/></frame>'
        f'<frame label="ok"><child name="icon" class="SavingOkDisc" {PLACE}/></frame>'
        f'<frame label="error"><child name="icon" class="SavingErrorDisc" {PLACE}/></frame></clip>',
    ]
