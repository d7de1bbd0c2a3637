#!/usr/bin/env python3
"""Writes data/swf/upsell/library.xml: the placeholder art of the guest
popups (guest gate, upsell popups), in the style of the "ui" library."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "data", "swf", "upsell", "library.xml")


def face(name, top, bottom):
    return (f'  <shape name="{name}">\n'
            f'    <fill color="#000000" alpha="0.35"/><roundRect x="0" y="4" width="220" height="56" radius="28"/><endFill/>\n'
            f'    <linearGradient width="220" height="56" rotation="90"><stop ratio="0" color="{top}"/><stop ratio="1" color="{bottom}"/></linearGradient>\n'
            f'    <stroke width="3" color="#ffffff" alpha="0.9"/><roundRect width="220" height="56" radius="28"/><endFill/><noStroke/>\n'
            f'  </shape>\n')


def button(name, label, kind):
    frames = ""
    for state, fc in (("normal", kind), ("over", kind + "Over"), ("down", kind), ("disabled", "FaceDisabled")):
        frames += (f'    <frame label="{state}">\n'
                   f'      <child name="face" class="{fc}"/>\n'
                   f'      <child name="text" class="{label}" y="12"/>\n'
                   f'      <child name="hit" class="Hit"/>\n'
                   f'    </frame>\n')
    return f'  <clip name="{name}" buttonMode="true" mouseChildren="false">\n{frames}  </clip>\n'


def label(name, text):
    return (f'  <text name="{name}" size="21" color="#ffffff" bold="true" align="center" width="220" height="32" text="{text}">\n'
            f'    <glow color="#3a1300" blurX="4" blurY="4" strength="2"/>\n  </text>\n')


def message(name, text, height=120):
    return (f'  <text name="{name}" size="20" color="#2b2b40" align="center" multiline="true" wordWrap="true" '
            f'width="460" height="{height}" text="{text}"/>\n')


def upsell_popup(symbol, title, text):
    return (f'  <text name="{symbol}Title" size="28" color="#ffffff" bold="true" align="center" width="520" height="44" text="{title}">\n'
            f'    <glow color="#120a40" blurX="6" blurY="6" strength="3"/>\n  </text>\n'
            + message(f"{symbol}Text", text) +
            f'  <clip name="{symbol}">\n    <frame>\n'
            f'      <child name="dim" class="Dim"/>\n'
            f'      <child name="panel" class="Panel" x="220" y="150"/>\n'
            f'      <child name="title" class="{symbol}Title" x="220" y="164"/>\n'
            f'      <child name="social" class="SocialBadge" x="450" y="232"/>\n'
            f'      <child name="text" class="{symbol}Text" x="250" y="290"/>\n'
            f'      <child name="fbConnetBtn" class="ConnectButton" x="250" y="410"/>\n'
            f'      <child name="closeBtn" class="CloseButton" x="490" y="410"/>\n'
            f'    </frame>\n  </clip>\n')


def main():
    x = '<library name="upsell">\n'
    x += face("FaceBlue", "#5b8ef0", "#2a4fb8") + face("FaceBlueOver", "#7ba6ff", "#3a62d0")
    x += face("FaceOrange", "#ffb03b", "#f06a14") + face("FaceOrangeOver", "#ffc462", "#ff7f2a")
    x += face("FaceDisabled", "#b8b8b8", "#8a8a8a")
    x += '  <sprite name="Hit"><child><shape><fill color="#000000" alpha="0"/><rect width="220" height="60"/><endFill/></shape></child></sprite>\n'
    x += label("LabelConnect", "Connect") + label("LabelNotNow", "Not now") + label("LabelPlay", "Play")
    x += label("LabelClose", "Close") + label("LabelContinue", "Continue")
    x += button("ConnectButton", "LabelConnect", "FaceBlue") + button("NotNowButton", "LabelNotNow", "FaceOrange")
    x += button("PlayButton", "LabelPlay", "FaceOrange") + button("CloseButton", "LabelClose", "FaceOrange")
    x += button("ContinueButton", "LabelContinue", "FaceOrange")
    x += '  <shape name="Dim"><fill color="#000000" alpha="0.45"/><rect width="960" height="640"/><endFill/></shape>\n'
    x += ('  <shape name="Panel">\n'
          '    <fill color="#000000" alpha="0.35"/><roundRect x="6" y="10" width="520" height="340" radius="24"/><endFill/>\n'
          '    <fill color="#fdf8ef"/><stroke width="4" color="#f06a14"/><roundRect width="520" height="340" radius="24"/><endFill/><noStroke/>\n'
          '    <linearGradient width="520" height="70" rotation="90"><stop ratio="0" color="#4a1a7a"/><stop ratio="1" color="#1d2f8f"/></linearGradient>\n'
          '    <roundRect x="4" y="4" width="512" height="70" radius="20"/><endFill/>\n'
          '  </shape>\n')
    x += ('  <sprite name="SocialBadge"><child><shape><fill color="#3b5bb5"/><stroke width="3" color="#ffffff"/>'
          '<circle x="30" y="30" radius="28"/><endFill/><noStroke/><fill color="#ffffff"/>'
          '<roundRect x="25" y="12" width="17" height="8" radius="8"/><rect x="25" y="20" width="9" height="6"/>'
          '<rect x="19" y="26" width="20" height="7"/><rect x="25" y="33" width="9" height="16"/>'
          '<endFill/></shape></child></sprite>\n')
    # The guest gate.
    x += '  <text name="GuestPlayTitle" size="28" color="#ffffff" bold="true" align="center" width="520" height="44" text="Welcome to Bingo!"><glow color="#120a40" blurX="6" blurY="6" strength="3"/></text>\n'
    x += message("GuestPlayText", "Connect to play with your friends and keep your progress on every device, or play now as a guest.")
    x += ('  <clip name="guestPlay">\n    <frame>\n'
          '      <child name="dim" class="Dim"/>\n      <child name="panel" class="Panel" x="220" y="150"/>\n'
          '      <child name="title" class="GuestPlayTitle" x="220" y="164"/>\n'
          '      <child name="social" class="SocialBadge" x="450" y="232"/>\n'
          '      <child name="text" class="GuestPlayText" x="250" y="296"/>\n'
          '      <child name="fbConnetBtn" class="ConnectButton" x="250" y="410"/>\n'
          '      <child name="notNowBtn" class="NotNowButton" x="490" y="410"/>\n'
          '      <child name="closeBtn" class="CloseButton" x="640" y="120" visible="false"/>\n'
          '    </frame>\n  </clip>\n')
    x += '  <text name="GuestLoginTitle" size="28" color="#ffffff" bold="true" align="center" width="520" height="44" text="Play as a guest"><glow color="#120a40" blurX="6" blurY="6" strength="3"/></text>\n'
    x += '  <shape name="FieldBack"><fill color="#ffffff"/><stroke width="3" color="#f06a14"/><roundRect width="300" height="44" radius="10"/><endFill/></shape>\n'
    x += '  <text name="GuestField" size="20" color="#2b2b40" width="280" height="30" selectable="true" text=""/>\n'
    x += '  <text name="CheckLabelFemale" size="18" color="#2b2b40" bold="true" width="120" height="26" text="Female"/>\n'
    x += '  <text name="CheckLabelMale" size="18" color="#2b2b40" bold="true" width="120" height="26" text="Male"/>\n'
    x += '  <sprite name="CheckHit"><child><shape><fill color="#000000" alpha="0"/><rect width="120" height="30"/><endFill/></shape></child></sprite>\n'
    box = '<shape><fill color="#ffffff"/><stroke width="3" color="#f06a14"/><roundRect width="28" height="28" radius="6"/><endFill/></shape>'
    tick = '<shape><stroke width="4" color="#f06a14"/><path><moveTo x="6" y="14"/><lineTo x="12" y="21"/><lineTo x="23" y="7"/></path></shape>'
    for on in (True, False):
        name = "CheckOn" if on else "CheckOff"
        inner = f'<child name="box">{box}</child>' + (f'<child name="tick">{tick}</child>' if on else "") + '<child name="hit" class="CheckHit"/>'
        frames = "".join(f'    <frame label="{s}">{inner}</frame>\n' for s in ("normal", "over", "down", "disabled"))
        x += f'  <clip name="{name}" buttonMode="true" mouseChildren="false">\n{frames}  </clip>\n'
    x += ('  <clip name="GenderCheck" playing="false">\n'
          '    <frame label="uncheck"><child name="checkBoxBtn" class="CheckOff"/></frame>\n'
          '    <frame label="check"><child name="checkBoxBtn" class="CheckOn"/></frame>\n  </clip>\n')
    x += '  <shape name="ErrorBack"><fill color="#b3261e"/><stroke width="3" color="#ffffff"/><roundRect width="360" height="44" radius="12"/><endFill/></shape>\n'
    x += '  <text name="ErrorText" size="18" color="#ffffff" bold="true" align="center" width="340" height="28" text=""/>\n'
    x += '  <sprite name="ErrorPanel"><child name="back" class="ErrorBack"/><child name="text" class="ErrorText" x="10" y="9"/></sprite>\n'
    x += ('  <clip name="guestLogin">\n    <frame>\n'
          '      <child name="dim" class="Dim"/>\n      <child name="panel" class="Panel" x="220" y="150"/>\n'
          '      <child name="title" class="GuestLoginTitle" x="220" y="164"/>\n'
          '      <child name="field" class="FieldBack" x="330" y="250"/>\n'
          '      <child name="guestTxt" class="GuestField" x="342" y="258"/>\n'
          '      <child name="femaleLabel" class="CheckLabelFemale" x="396" y="322"/>\n'
          '      <child name="maleLabel" class="CheckLabelMale" x="536" y="322"/>\n'
          '      <child name="showCheckFemale" class="GenderCheck" x="360" y="320"/>\n'
          '      <child name="showCheckMale" class="GenderCheck" x="500" y="320"/>\n'
          '      <child name="fbConnetBtn" class="ConnectButton" x="250" y="410"/>\n'
          '      <child name="playBtn" class="PlayButton" x="490" y="410"/>\n'
          '      <child name="errorPopUp" class="ErrorPanel" x="300" y="360"/>\n'
          '    </frame>\n  </clip>\n')
    # The upsell popups.
    x += upsell_popup("guestGift", "Gifts from friends", "Connect to send and receive gifts with your friends.")
    x += upsell_popup("guestPowerUp", "Ask for power-ups", "Connect to ask your friends for free power-ups.")
    x += upsell_popup("guestMyTeam", "Your team", "Connect to play in a team with your friends.")
    x += upsell_popup("guestShare", "Share your level", "Connect to tell your friends about your new level.")
    x += '  <text name="UpsellFacebookTitle" size="28" color="#ffffff" bold="true" align="center" width="520" height="44" text="You are connected!"><glow color="#120a40" blurX="6" blurY="6" strength="3"/></text>\n'
    x += message("UpsellFacebookText", "Your guest progress is now part of your account. Have fun with your friends!")
    x += ('  <clip name="upsellFacebook">\n    <frame>\n'
          '      <child name="dim" class="Dim"/>\n      <child name="panel" class="Panel" x="220" y="150"/>\n'
          '      <child name="title" class="UpsellFacebookTitle" x="220" y="164"/>\n'
          '      <child name="social" class="SocialBadge" x="450" y="232"/>\n'
          '      <child name="text" class="UpsellFacebookText" x="250" y="296"/>\n'
          '      <child name="continueBtn" class="ContinueButton" x="370" y="410"/>\n'
          '    </frame>\n  </clip>\n')
    x += '</library>\n'
    with open(OUT, "w") as f:
        f.write(x)


if __name__ == "__main__":
    main()
