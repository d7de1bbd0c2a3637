#!/usr/bin/env python3
"""Placeholder art of the lobby's team board in "leaderBoard_extras": the
sliding board ("leaderBoard" for the web page's 760 x 580 stage,
"leaderBoardMb" for the devices' 960 x 640) with its arrow tab, the team
strip, the daily team-bonus widget, the weekly team-bingo bar with its four
reward icons and tooltips, the web buttons and sign-in layer, the download
indicator, and the strip's slot ("userHolder"). Same style as the
daily tickets popup: deep purple panels, gold outlines, white text."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from currencyart import coin_shape, ticket_shape  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GOLD, PURPLE, INK = "#ffd24a", "#2a1552", "#3b1f6e"


def rect(w, h, fill, x=0, y=0, alpha=1.0, outline=None, radius=10):
    stroke = f'<stroke width="2" color="{outline}"/>' if outline else ""
    return (f'<shape><fill color="{fill}" alpha="{alpha:g}"/>{stroke}<roundRect x="{x}" y="{y}" width="{w}" height="{h}" '
            f'radius="{radius}"/><endFill/></shape>')


def text(name, x, y, w, h, size, colour="#ffffff", bold=False, value="", align="center"):
    return (f'<child name="{name}" x="{x:g}" y="{y:g}"><text size="{size}" color="{colour}" bold="{str(bold).lower()}" '
            f'align="{align}" width="{w}" height="{h}" text="{value}"/></child>')


def button(name, face, caption, width=120, height=34, size=15):
    """A push button clip: normal, over, down and disabled frames with "text"."""
    frames = []
    for label, shade, dy in (("normal", face, 0), ("over", "#ffe58a", 0), ("down", "#e0b030", 1), ("disabled", "#6a5a8a", 0)):
        frames.append(f'<frame label="{label}"><child name="face">{rect(width, height, shade, outline="#ffffff", radius=height // 2)}'
                      f'</child>{text("text", 0, (height - size) // 2 - 3 + dy, width, size + 6, size, INK, True, caption)}</frame>')
    return f'  <clip name="{name}">{"".join(frames)}</clip>'


def arrow_clip():
    up = '<path><moveTo x="-14" y="6"/><lineTo x="0" y="-8"/><lineTo x="14" y="6"/><lineTo x="-14" y="6"/></path>'
    down = '<path><moveTo x="-14" y="-6"/><lineTo x="0" y="8"/><lineTo x="14" y="-6"/><lineTo x="-14" y="-6"/></path>'
    frames = "".join(f'<frame label="{label}"><child>{rect(120, 36, GOLD, -60, -18, outline="#ffffff", radius=18)}</child>'
                     f'<child><shape><fill color="{INK}"/>{shape}<endFill/></shape></child></frame>'
                     for label, shape in (("up", up), ("below", down)))
    return f'  <clip name="TeamArrow" buttonMode="true">{frames}</clip>'


def slot_lines():
    """The strip's slot: the player ("you"), a friend, an invite slot."""
    out = []
    bg = "".join(f'<frame{label}><child>{rect(64, 84, colour, outline=edge)}</child></frame>'
                 for label, colour, edge in ((' label="normal"', "#5a3aa0", "#ffffff"), ("", "#4a4a5a", "#8a8a9a"),
                                             (' label="premium"', "#8a6a10", GOLD)))
    out.append(f'  <clip name="TeamSlotBg">{bg}</clip>')
    out.append(f'  <clip name="TeamBingoSquare"><frame label="normal"><child>{rect(26, 20, GOLD, radius=6)}</child></frame></clip>')
    out.append(button("TeamNudge", "#3ad07a", "+10", 40, 20, 11))
    out.append(button("TeamInvite", "#4ab0ff", "Invite", 56, 24, 12))
    avatar = f'<child name="avatar" x="12" y="6"><sprite>{"<child>" + rect(40, 40, "#ffffff", alpha=0.2, radius=4) + "</child>"}</sprite></child>'
    common = (f'<child name="bg" class="TeamSlotBg"/>{avatar}{text("name_text", 0, 48, 64, 16, 11, bold=True)}'
              f'<child name="bingoSquare" class="TeamBingoSquare" x="36" y="62"/>{text("text_place", 36, 63, 26, 16, 11, INK, True)}')
    entry = {
        "you": f'<sprite>{common}</sprite>',
        "friend": f'<sprite>{common}<child name="nudgeBtn" class="TeamNudge" x="2" y="62"/></sprite>',
        "invite": (f'<sprite><child name="bg" class="TeamSlotBg"/>{avatar}{text("name_text", 0, 48, 64, 16, 11, value="")}'
                   f'<child name="inviteBtn" class="TeamInvite" x="4" y="56"/></sprite>'),
    }
    frames = "".join(f'<frame label="{k}"><child name="entry">{v}</child></frame>' for k, v in entry.items())
    out.append(f'  <clip name="userHolder">{frames}</clip>')
    return out


def daily_lines():
    """The daily bar; the web's is shorter, to leave its row's right part to the week's countdown."""
    out = []
    for name, width in (("TeamDailyBar", 150), ("TeamDailyBarWeb", 100)):
        bar = "".join(f'<frame><child>{rect(width, 16, "#ffffff", alpha=0.2, radius=8)}</child>'
                      f'<child>{rect(max(4, round(width * k / 100)), 16, "#3ad07a", radius=8)}</child>'
                      f'{text("tickets_txt", width, -2, 50, 20, 13, GOLD, True)}</frame>' for k in range(1, 101))
        out.append(f'  <clip name="{name}">{bar}</clip>')
    return out


WEEKLY_ICONS = (("coins", "C", "#f5c400"), ("powerups", "P", "#b05af0"), ("tickets", "T", "#e8403c"),
                ("collections", "*", "#4ab0ff"))


def weekly_lines():
    """The bar (100 frames, frame n n per cent full) and its reward icons."""
    out = []
    # A reward reached shows its prize: coins and tickets as their one picture.
    pictures = {"coins": coin_shape(22, -11, -11), "tickets": ticket_shape(26, -13, -8.1)}
    for kind, letter, colour in WEEKLY_ICONS:
        def face(fill, ink, extra="", kind=kind, letter=letter):
            if kind in pictures and fill not in ("#6a5a8a", "#2a1552"):
                return f'<child>{pictures[kind]}</child>{extra}'
            return (f'<child><shape><fill color="{fill}"/><stroke width="2" color="#ffffff"/><circle radius="10"/><endFill/>'
                    f'</shape></child>{text("letter", -10, -8, 20, 16, 11, ink, True, letter)}{extra}')
        ani = "".join(f'<frame><child><shape><stroke width="2" color="{GOLD}" alpha="{1 - k / 8:g}"/>'
                      f'<circle radius="{10 + 2 * k}"/></shape></child></frame>' for k in range(8))
        out.append(f'  <clip name="WeeklyAni_{kind}">{ani}</clip>')
        tick = ('<child><shape><stroke width="3" color="#3ad07a"/><path><moveTo x="-6" y="0"/><lineTo x="-2" y="5"/>'
                '<lineTo x="7" y="-6"/></path></shape></child>')
        playing = f'<child name="ani" class="WeeklyAni_{kind}"/>'
        out.append(f'  <clip name="WeeklyIcon_{kind}"><frame label="normal">{face("#6a5a8a", "#c8c8d8")}</frame>'
                   f'<frame label="beforeClick">{face(colour, INK)}</frame>'
                   f'<frame label="click">{face(colour, INK, playing)}</frame>'
                   f'<frame label="afterClick">{face("#2a1552", "#ffffff", tick)}</frame></clip>')
    for name, width in (("WeeklyBarWeb", WEB_WEEKLY_BAR), ("WeeklyBarMb", 320)):
        frames = []
        for k in range(1, 101):
            icons = "".join(f'<child name="{kind}" class="WeeklyIcon_{kind}" y="6"/>' for kind, _, _ in WEEKLY_ICONS)
            frames.append(f'<frame><child>{rect(width, 12, "#ffffff", alpha=0.2, radius=6)}</child>'
                          f'<child>{rect(max(4, round(width * k / 100)), 12, "#3ad07a", radius=6)}</child>'
                          f'<child name="barMask"><shape><fill color="#000000" alpha="0"/><rect width="{width}" height="12"/>'
                          f'<endFill/></shape></child>{icons}</frame>')
        out.append(f'  <clip name="{name}">{"".join(frames)}</clip>')
    out.append(f'  <sprite name="WeeklyTooltip"><child>{rect(220, 26, "#1b1f3a", alpha=0.95, outline=GOLD, radius=8)}</child>'
               f'{text("text", 6, 4, 208, 18, 11)}</sprite>')
    return out


# The web's weekly row holds the team's total, the bar and the countdown
# side by side: the countdown, the widest ("6 Days 23 Hours 59 Minutes 59
# Seconds LEFT", figures at 13), takes what the total and the bar leave.
# The bar's four reward icons stand at a quarter, a half, three quarters
# and 98 % of it: at 160 px the widest prize picture (the ticket's, 32 px
# with its outline) keeps more than 8 px from its neighbours, and the last
# icon, which stands out past the bar's end, clears the countdown; the row
# starts past the daily row's tickets and the active mates' count closes it
# in the panel's last 40 px.
WEB_WEEKLY_BAR = 160
WEB_WEEKLY_X = 236
WEB_COUNTDOWN_WIDTH = 262


def weekly_area(mobile):
    """The weekly area's children: the team's total, the bar, the countdown and the four tooltips.
    The countdown's figures are larger than its words (20 on devices, 13 on the web): its box is
    as high as they are; on devices it runs under the bar, as wide as the bar, on the web beside it."""
    bar, bar_x, tip_y = ("WeeklyBarMb", 60, -34) if mobile else ("WeeklyBarWeb", 40, -30)
    time_x, time_y = (bar_x, 24) if mobile else (bar_x + WEB_WEEKLY_BAR + 10, 0)
    tips = "".join(f'<child name="tooltip{k}" class="WeeklyTooltip" x="{bar_x}" y="{tip_y}"/>' for k in range(1, 5))
    return (f'{text("bingos_txt", 0, -3, 36, 21, 14, GOLD, True, "0")}<child name="weeklyBar" class="{bar}" x="{bar_x}" y="2"/>'
            f'<child name="time_txt" x="{time_x}" y="{time_y}"><text size="11" color="#ffffff" '
            f'width="{320 if mobile else WEB_COUNTDOWN_WIDTH}" height="{28 if mobile else 20}" text=""/></child>{tips}')


def download_lines():
    spinner = "".join(f'<frame><child>{rect(160, 26, "#1b1f3a", alpha=0.9, radius=13)}</child>'
                      f'{text("label", 0, 4, 160, 18, 12, value="Downloading rooms" + "." * (k % 4))}</frame>' for k in range(8))
    done = (f'<sprite><child>{rect(160, 26, "#2f9e44", alpha=0.95, radius=13)}</child>'
            f'{text("label", 0, 4, 160, 18, 12, bold=True, value="Rooms ready!")}</sprite>')
    return [f'  <clip name="TeamDownloading" playing="true">{spinner}</clip>',
            f'  <sprite name="TeamDownloadIndicator"><child name="downloading" class="TeamDownloading"/>'
            f'<child name="completeDown">{done}</child></sprite>']


def board(name, width, top, height, mobile):
    """The board; `top` is where its band begins inside the clip. The top
    bar's button bar lies where the closed board ends, at the stage's foot,
    so the closed board shows only its band: the title at the left, clear of
    the stage's bottom-left corner (the build label), and the arrow tab at
    the right, both beside the button bar. The panel below the band comes
    up only with the open board."""
    band = 50
    x = []
    # The panel is a sprite, so a tap on it stays on the board and does not
    # reach the lobby's doors under it; it is opaque for the same reason. Its
    # outline starts below the band, so none of it shows on the closed board.
    panel = f'<sprite><child>{rect(width - 20, height - band - 2, PURPLE, 10, top + band + 2, 1.0, GOLD, 18)}</child></sprite>'
    x.append(f'<child name="black"><shape><fill color="#000000" alpha="0.01"/><rect width="1" height="1"/><endFill/></shape></child>')
    x.append(f'<child name="bg">{panel}</child>')
    # The title's tab is the board's handle, as its arrow is: a press on either opens or closes it.
    # The web's board rests 11 px past the stage's left edge: its tab starts
    # that much further in, so it stands whole on the stage.
    tab_x = 10 if mobile else 22
    x.append(f'<child name="myTeamTab"><sprite><child name="tab">{rect(130, 26, PURPLE, tab_x, top + 2, 0.9, GOLD, 12)}</child>'
             f'{text("title", tab_x + 10, top + 3, 110, 24, 18, GOLD, True, "IDS_TAVI_RESULT_TEAM", "left")}</sprite></child>')
    x.append(f'<child name="myTeamArrowBtn" class="TeamArrow" x="{width - 80}" y="{top + band - 20}"/>')
    top += band  # the panel's own top
    slot_w = 132 if mobile else 73
    strip_y = top + 40 if mobile else top + 4
    strip = [f'<child name="holder" x="{50.5 if mobile else 40.5}" y="0"><sprite></sprite></child>',
             f'<child name="prevBtn" class="TeamPrev" x="4" y="{30 if mobile else 8}"/>',
             f'<child name="nextBtn" class="TeamNext" x="{width - 44}" y="{30 if mobile else 8}"/>']
    if mobile:
        strip += [f'<child name="inviteBtn" class="TeamStripInvite" x="{width // 2 - 250}" y="96"/>',
                  f'<child name="giftBtn" class="TeamStripGift" x="{width // 2 + 130}" y="96"/>']
    else:
        strip += ['<child name="prevSkipBtn" class="TeamPrevSkip" x="4" y="44"/>',
                  f'<child name="nextSkipBtn" class="TeamNextSkip" x="{width - 44}" y="44"/>']
    x.append(f'<child name="friendsList" x="0" y="{strip_y}"><sprite>{"".join(strip)}</sprite></child>')
    x.append(f'<child name="myTeamMask" x="10" y="{strip_y}"><shape><fill color="#000000" alpha="0.3"/>'
             f'<rect width="{width - 20}" height="{slot_w if mobile else 84}"/><endFill/></shape></child>')
    row_y = top + 180 if mobile else top + 92
    daily = (f'<sprite><child name="time_txt" y="-8"><text size="12" color="#ffffff" width="260" height="28" text=""/></child>'
             f'{text("team_txt", 0, 20, 60, 20, 14, GOLD, True)}'
             f'<child name="dailyBar" class="{"TeamDailyBar" if mobile else "TeamDailyBarWeb"}" x="64" y="22"/></sprite>')
    x.append(f'<child name="dailyMc" x="20" y="{row_y}">{daily}</child>')
    if mobile:
        x.append(f'<child name="weeklyMc" x="{width // 2 + 20}" y="{row_y + 6}"><sprite>{weekly_area(True)}</sprite></child>')
        x.append(text("activeTeammates_txt", width - 150, top + 10, 50, 24, 18, "#ffffff", True, "0", "right"))
        x.append(f'<child name="tutorialBtn" class="TeamHelp" x="{width - 50}" y="{top + 8}"/>')
        x.append(f'<child name="infoBtn" class="TeamHelp" x="{width - 90}" y="{top + 8}"/>')
        x.append(f'<child name="slots_btn" class="TeamSlots" x="{width - 226}" y="{top + 6}"/>')
        x.append(f'<child name="starterPackBtn" class="TeamStarter" x="{width - 306}" y="{top + 6}"/>')
        x.append(f'<child name="downloadingContent" class="TeamDownloadIndicator" x="{width - 320}" y="{top - band + 12}"/>')
    else:
        x.append(f'<child name="weeklyMc" x="{WEB_WEEKLY_X}" y="{top + height - band - 20}"><sprite>{weekly_area(False)}</sprite></child>')
        x.append(text("activeTeammates_txt", width - 50, top + height - band - 22, 32, 20, 14, "#ffffff", True, "0", "right"))
        x.append(f'<child name="userInfo" x="290" y="{row_y}"><sprite><child name="storeBtn" class="TeamStore"/>'
                 f'<child name="inviteBtn" class="TeamWebInvite" x="90"/><child name="giftBtn" class="TeamWebGift" x="180"/></sprite></child>')
        x.append(f'<child name="starterPackBtn" class="TeamStarter" x="566" y="{row_y}"/>')
        x.append(f'<child name="slots_btn" class="TeamSlots" x="640" y="{row_y}"/>')
        x.append(f'<child name="tutorialBtn" class="TeamHelp" x="714" y="{row_y}"/>')
        x.append(f'<child name="infoBtn" class="TeamHelp" x="714" y="{row_y}"/>')
        layer = (f'<frame><child>{rect(width - 20, height - band, "#1b1f3a", 0, 0, 0.92)}</child>'
                 f'{text("pitch", 0, 30, width - 20, 24, 16, value="Sign in to play with your team!")}'
                 f'<child name="signInBtn" class="TeamSignIn" x="{(width - 20) // 2 - 70}" y="70"/></frame>'
                 f'<frame label="new"><child>{rect(width - 20, height - band, "#1b1f3a", 0, 0, 0.92)}</child>'
                 f'{text("pitch", 0, 30, width - 20, 24, 16, value="Create your account and build a team!")}'
                 f'<child name="signUpBtn" class="TeamSignUp" x="{(width - 20) // 2 - 70}" y="70"/></frame>')
        x.append(f'<child name="webLayer" x="10" y="{top}"><clip>{layer}</clip></child>')
        x.append(f'<child name="holderDisco" x="20" y="{top - 80}"><sprite><child>{rect(120, 22, "#e83e8c", radius=11)}</child>'
                 f'{text("label", 0, 3, 120, 18, 12, bold=True, value="Disco tonight!")}</sprite></child>')
    return f'  <sprite name="{name}">{"".join(x)}</sprite>'


def lines():
    out = [arrow_clip()]
    for name, caption, w in (("TeamPrev", "&lt;", 40), ("TeamNext", "&gt;", 40), ("TeamPrevSkip", "&lt;&lt;", 40),
                           ("TeamNextSkip", "&gt;&gt;", 40)):
        out.append(button(name, GOLD, caption, w, 28, 14))
    out.append(button("TeamStripInvite", "#4ab0ff", "Invite friends", 150))
    out.append(button("TeamStripGift", "#e83e8c", "Send gifts", 150))
    out.append(button("TeamStore", GOLD, "Store", 84, 28, 13))
    out.append(button("TeamWebInvite", "#4ab0ff", "Invite", 84, 28, 13))
    out.append(button("TeamWebGift", "#e83e8c", "Gifts", 84, 28, 13))
    out.append(button("TeamHelp", "#ffffff", "?", 30, 28, 14))
    out.append(button("TeamSlots", "#b05af0", "Slots", 70, 28, 13))
    out.append(button("TeamStarter", "#ff9a2a", "Offer", 70, 28, 13))
    out.append(button("TeamSignIn", GOLD, "Sign in", 140))
    out.append(button("TeamSignUp", GOLD, "Sign up", 140))
    out += slot_lines() + daily_lines() + weekly_lines() + download_lines()
    # The web board: 197 high so that it ends on the page's bottom edge when open (383);
    # closed (530) its band shows. The devices' board: its band starts 310 down the
    # clip, so closed (280) the band lies on the stage's last 50 pixels and the panel
    # under the edge, and open (0) the panel fills the stage's last 280 pixels.
    out.append(board("leaderBoard", 760, 0, 197, False))
    out.append(board("leaderBoardMb", 960, 310, 330, True))
    return out


def write(path, marker, body):
    src = open(path, encoding="utf-8").read()
    start = src.find(marker)
    if start >= 0:
        end = src.find("  <!-- ", start + len(marker))
        src = src[:start] + (src[end:] if end >= 0 else "</library>\n")
    block = marker + "\n" + "\n".join(body) + "\n"
    # Ahead of the daily tickets, whose generator rewrites the library from its marker on.
    anchor = "  <!-- daily tickets -->" if "  <!-- daily tickets -->" in src else "</library>"
    src = src.replace(anchor, block + anchor, 1)
    open(path, "w", encoding="utf-8").write(src)


content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "data", "content")
write(os.path.join(content, "leaderBoard_extras", "library.xml"), "  <!-- team board -->", lines())
