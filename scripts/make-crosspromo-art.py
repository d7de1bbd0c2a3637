#!/usr/bin/env python3
"""Placeholder art of the cross-promotion's campaign popups: the clip
"cross_promotion" in "ui_extras" (between its own markers), frame 1 the offer
(goal, title, prize with its kind, expiry, continue and close) and frame 2 the
reward (title, collect text, prize and the reward animation of each kind),
plus the sample campaign pictures under content/facebook/buy/. Same style as
the other lobby popups, centred on the 960 x 640 stage over a shade."""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artparts import STAGE_W, STAGE_H, button, close_button, panel, shade, text, write_between, write_png  # noqa: E402
from currencyart import coin_shape, ticket_shape  # noqa: E402

W, H = 620, 500
X, Y = (STAGE_W - W) // 2, (STAGE_H - H) // 2
# Each prize kind and its look (a colour for a disc, or its kind's one picture).
KINDS = (("tickets", "tickets"), ("coins", "coins"), ("powerUps", "#4ab0ff"))


def icon(look, r=26, x=0, y=0, alpha=1):
    """The prize's picture r from its middle: tickets and coins their one
    picture, anything else a disc of the colour look."""
    if look == "tickets":
        picture = ticket_shape(2 * r, -r, -0.62 * r)
    elif look == "coins":
        picture = coin_shape(2 * r, -r, -r)
    else:
        picture = (f'<shape><fill color="{look}"/><stroke width="2" color="#ffffff"/><circle x="0" y="0" radius="{r:g}"/>'
                   f'<endFill/></shape>')
    return f'<child x="{x:g}" y="{y:g}" alpha="{alpha:g}">{picture}</child>'


def prize_holder():
    frames = "".join(f'<frame label="{label}">{icon(look)}</frame>' for label, look in KINDS)
    return f'<child name="holder_prize1" x="{W // 2 - 150}" y="250"><clip>{frames}</clip></child>'


def reward_animation(look):
    # The reward's icon rises and grows over twelve frames.
    frames = "".join(f'<frame>{icon(look, 20 + 2 * i, 0, -4 * i, 1 - i / 20)}</frame>' for i in range(12))
    return f'<clip>{frames}</clip>'


def getting_rewards():
    labels = {"tickets": ("geting_ticets", "gettingTickets"), "coins": ("geting_coins", "gettingCoins"),
              "powerUps": ("geting_powerUps", "gettingPowerUps")}
    frames = "".join(f'<frame label="{labels[kind][0]}"><child name="{labels[kind][1]}">{reward_animation(look)}'
                     f'</child></frame>' for kind, look in KINDS)
    return f'<child name="GettingRewards" x="{W // 2}" y="300"><clip>{frames}</clip></child>'


def picture_holder():
    # The campaign picture goes here, scaled to this placeholder's size.
    return (f'<child name="bg" x="{X + 30}" y="{Y + 70}"><sprite><child><shape><fill color="#3b1f6e"/>'
            f'<rect width="{W - 60}" height="150"/><endFill/></shape></child></sprite></child>')


def backgrounds():
    return panel(W, H, X, Y, "background") + panel(W + 80, H, X - 40, Y, "backgroundIphone5")


def offer_frame():
    part = (f'<child name="offer1" x="{X}" y="{Y}"><sprite>'
            f'{text("txt_title", 20, 18, W - 80, 36, 26, "#ffd24a", True)}'
            f'{text("txt_earn", 40, 232, W - 80, 50, 18)}'
            f'{prize_holder()}'
            f'{text("txt_prize1", W // 2 - 110, 290, 260, 30, 22, "#ffe066", True, align="left")}'
            f'{text("txt_expires", 40, 340, W - 80, 26, 16, "#c8b8ff")}'
            f'</sprite></child>')
    return f'<frame label="offer">{shade("shade")}{backgrounds()}{picture_holder()}{part}{buttons("Continue")}</frame>'


def reward_frame():
    part = (f'<child name="offer2" x="{X}" y="{Y}"><sprite>'
            f'{text("txt_title", 20, 18, W - 80, 36, 26, "#ffd24a", True)}'
            f'{text("txt_collect", 40, 232, W - 80, 30, 18)}'
            f'{getting_rewards()}'
            f'{text("txt_prize2", 40, 350, W - 80, 30, 22, "#ffe066", True)}'
            f'</sprite></child>')
    return f'<frame label="reward">{shade("shade")}{backgrounds()}{picture_holder()}{part}{buttons("Collect")}</frame>'


def buttons(kind):
    return (f'<child name="continueBtn" class="CrossPromotion{kind}Btn" x="{X + (W - 170) // 2}" y="{Y + H - 72}"/>'
            f'<child name="closeBtn" class="CrossPromotionCloseBtn" x="{X + W - 54}" y="{Y + 14}"/>')


def library_lines():
    return [button("CrossPromotionContinueBtn", "#5fd38a", "IDS_TAVI_PLAY_NOW", steady_caption=True),
            button("CrossPromotionCollectBtn", "#5fd38a", "Collect"),
            close_button("CrossPromotionCloseBtn"),
            f'  <clip name="cross_promotion" playing="false">{offer_frame()}{reward_frame()}</clip>']


def picture(path, colour):
    """A 560 x 150 banner in the campaign's colour with a white ring, as a plain PNG."""
    width, height = 560, 150

    def colour_at(i, j):
        d = ((i - width / 2) ** 2 + (j - height / 2) ** 2) ** 0.5
        return (255, 255, 255) if 44 < d < 54 else colour
    write_png(path, width, height, colour_at)


content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "data", "content")
write_between(os.path.join(content, "ui_extras", "library.xml"), "  <!-- cross promotion -->",
              "  <!-- /cross promotion -->", library_lines())
picture(os.path.join(content, "facebook", "buy", "crosspromo_offer.png"), (58, 120, 220))
picture(os.path.join(content, "facebook", "buy", "crosspromo_reward.png"), (95, 211, 138))
