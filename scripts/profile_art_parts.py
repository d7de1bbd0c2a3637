"""The profile popup's shared measures and clips, and its pages (the pets'
sets, the rooms, an item's popup, the smileys), as make-profile-art.py
writes them into the "profile" library."""

W, H = 720, 500          # the popup
PAGE_Y = 96              # where the pages start
TILE_W, TILE_H = 159, 46  # the web tile (the placeholder's size)
GAP = 8                   # the separator's width


def text(name, size, colour, width, height, value="", bold=False, align="center", wrap=False):
    b = ' bold="true"' if bold else ""
    w = ' multiline="true" wordWrap="true"' if wrap else ""
    return (f'  <text name="{name}" size="{size}" color="{colour}"{b} align="{align}"{w} width="{width}" height="{height}" '
            f'text="{value}"/>\n')


def shape(name, colour, width, height, radius=0, alpha=1, rim=None):
    s = f'  <shape name="{name}"><fill color="{colour}" alpha="{alpha}"/>'
    s += f'<roundRect width="{width}" height="{height}" radius="{radius}"/>' if radius else f'<rect width="{width}" height="{height}"/>'
    s += '<endFill/>'
    if rim:
        s += f'<stroke width="2" color="{rim}"/>'
        s += f'<roundRect width="{width}" height="{height}" radius="{radius}"/>' if radius else f'<rect width="{width}" height="{height}"/>'
        s += '<noStroke/>'
    return s + '</shape>\n'


def button_clip(name, face, label=None, label_x=0, label_y=0):
    frames = ""
    for state, alpha in (("normal", "1"), ("over", "0.85"), ("down", "0.7"), ("disabled", "0.4")):
        frames += (f'    <frame label="{state}"><child name="face" class="{face}" alpha="{alpha}"/>'
                   + (f'<child name="text" class="{label}" x="{label_x}" y="{label_y}"/>' if label else "")
                   + '</frame>\n')
    return f'  <clip name="{name}">\n{frames}  </clip>\n'


def two_state_button(name, face, label_class):
    """A framework button with a label and a value line."""
    frames = ""
    for state, alpha in (("normal", "1"), ("over", "0.85"), ("down", "0.7"), ("disabled", "0.4")):
        frames += (f'    <frame label="{state}"><child name="face" class="{face}" alpha="{alpha}"/>'
                   f'<child name="text" class="{label_class}" x="0" y="1"/><child name="value" class="{label_class}" x="0" y="18"/></frame>\n')
    return f'  <clip name="{name}">\n{frames}  </clip>\n'


PANDA_SETS = 6
PANDA_COLOURS = ["#ff922b", "#845ef7", "#f03e3e", "#1c7ed6", "#f783ac", "#2f9e44"]


def panda_parts():
    """The panda room's page of the collections tab: one clip per
    sub-collection (a face, its title, owned of total and the badge of
    pandas not seen yet), the inside page of one, and the panda tile."""
    x = text("PandaSetsLabel", 11, "#ffe066", 110, 16, "Full collections", True, "left")
    x += text("PandaAllLabel", 11, "#ffe066", 110, 16, "Pandas", True, "left")
    x += text("PandaProgressWord", 11, "#ffe066", 200, 16, "Glimmo progress", True, "left")
    x += text("PandaHowTo", 10, "#ffffff", 250, 14, "Win pandas in the Panda Jam room", False, "left")
    x += text("PandaCount", 12, "#ffe066", 100, 18, "", True)
    x += text("PandaBadgeValue", 11, "#ffffff", 20, 16, "", True)
    x += ('  <sprite name="PandaBadge"><child name="pandasNumber"><sprite><child><shape><fill color="#e03131"/>'
          '<circle x="10" y="10" radius="10"/><endFill/></shape></child></sprite></child>'
          '<child name="value" class="PandaBadgeValue" x="0" y="2"/></sprite>\n')
    names = ["Sporty", "Professor", "Vampire", "Skipper", "Flapper", "Emerald"]
    for k in range(1, PANDA_SETS + 1):
        c = PANDA_COLOURS[k - 1]
        x += text(f"PandaTitle{k}", 13, "#ffffff", 100, 18, names[k - 1], True)
        face = (f'<child name="face"><shape><fill color="{c}" alpha="{{a}}"/><roundRect width="104" height="124" radius="12"/><endFill/></shape></child>'
                f'<child name="panda{k}" x="22" y="14"><sprite><child><shape><fill color="#ffffff"/><circle x="30" y="30" radius="28"/><endFill/>'
                f'<fill color="#212529"/><circle x="12" y="8" radius="9"/><circle x="48" y="8" radius="9"/><circle x="20" y="28" radius="7"/>'
                f'<circle x="40" y="28" radius="7"/><endFill/></shape></child></sprite></child>'
                f'<child name="txt" class="PandaTitle{k}" x="2" y="76"/>'
                f'<child name="txt_pandasN" class="PandaCount" x="2" y="98"/>'
                f'<child name="pandaNumber" class="PandaBadge" x="84" y="-6"/>')
        x += (f'  <clip name="PandaCollection{k}">\n'
              f'    <frame label="collection{k}">{face.format(a="0.55")}</frame>\n'
              f'    <frame label="collection{k}_over">{face.format(a="0.9")}</frame>\n'
              '  </clip>\n')
    x += ('  <clip name="ColorsCollectionsFlat">\n' + "".join(
        f'    <frame label="collection{k}"><child><shape><fill color="{PANDA_COLOURS[k - 1]}" alpha="0.35"/><roundRect width="660" height="250" radius="14"/>'
        f'<endFill/></shape></child><child name="profilePanda_cubes"><sprite/></child><child name="PanelCollection_{k}"><sprite/></child></frame>\n'
        for k in range(1, PANDA_SETS + 1)) + '  </clip>\n')
    x += ('  <clip name="InsidePandaCollection">\n'
          '    <frame label="no_counter"><child name="profilePanda_5"><sprite/></child>'
          '<child name="colorsCollectionsFlat" class="ColorsCollectionsFlat" x="0" y="20"/>'
          '<child name="collectionName" class="Title" x="0" y="-40"/><child name="collectionProgress" class="Value" x="200" y="-40"/>'
          '<child name="backBtn" class="BackButton" x="560" y="300"/></frame>\n'
          '  </clip>\n')
    x += text("NewPandaLabel", 9, "#ffffff", 34, 12, "NEW", True)
    x += ('  <clip name="itemProfilePandas">\n'
          '    <frame label="normal">'
          '<child name="face"><shape><fill color="#ffffff" alpha="0.18"/><roundRect width="80" height="92" radius="10"/><endFill/></shape></child>'
          '<child name="collectible" x="8" y="6"><sprite><child><shape><fill color="#ffffff" alpha="0.01"/><rect width="64" height="64"/><endFill/></shape></child></sprite></child>'
          '<child name="collectiblesNumbertTxt" class="Small" x="-35" y="72"/>'
          '<child name="countMc"><sprite><child><shape><fill color="#e03131"/><circle x="72" y="8" radius="8"/><endFill/></shape></child></sprite></child>'
          '<child name="newPanda" x="2" y="2"><sprite><child><shape><fill color="#e8590c"/><roundRect width="34" height="12" radius="4"/><endFill/></shape></child>'
          '<child class="NewPandaLabel"/></sprite></child></frame>\n'
          '  </clip>\n')
    return x


def room_pages():
    """The three screens of a room's collection page and the jewel board."""
    x = text("PageTitle", 18, "#ffe066", 260, 26, "", True, "left")
    x += text("PageNumber", 18, "#ffffff", 90, 26, "", True, "left")
    x += text("PageNote", 12, "#ffffff", 300, 36, "Win bingos in this room to find its items.", False, "left")
    x += text("DoneNote", 14, "#51cf66", 140, 20, "Completed!", True, "left")
    x += shape("BackFace", "#1971c2", 90, 30, 10, 1, "#ffffff")
    x += text("BackText", 14, "#ffffff", 90, 20, "Back", True)
    x += button_clip("BackButton", "BackFace", "BackText", 0, 5)
    x += button_clip("PlayRoomButton", "GreenFace", "ButtonText", 0, 7)
    x += shape("BlueBack", "#1971c2", 660, 60, 12, 0.5)
    x += shape("OrangeBack", "#f59f00", 660, 60, 12, 0.6)
    x += shape("GlowOrange", "#ffa94d", 24, 24, 12, 0.9)
    x += shape("GlowBlue", "#74c0fc", 24, 24, 12, 0.9)
    x += shape("GlowGrey", "#adb5bd", 24, 24, 12, 0.9)
    x += ('  <sprite name="TicketBonusBox"><child name="numdailyticketTxt" class="PageNumber" x="0" y="0"/>'
          '<child name="dailyticketTxt" class="Small" x="60" y="4" /></sprite>\n')
    x += ('  <sprite name="TicketBonusBoxIncomplete"><child name="numdailyticketTxt_incomplete" class="PageNumber" x="0" y="0"/>'
          '<child name="dailyticketTxt_incomplete" class="Small" x="60" y="4"/></sprite>\n')
    x = x.replace('class="Small" x="60" y="4" />', 'class="DailyWord" x="60" y="4"/>').replace('class="Small" x="60" y="4"/>', 'class="DailyWord" x="60" y="4"/>')
    x += text("DailyWord", 12, "#ffe066", 90, 18, "daily", True, "left")
    x += ('  <sprite name="CollectibleBox">\n'
          '    <child name="collectiblesBack" class="OrangeBack"/>\n'
          '    <child name="collectiblesBack_incomplete" class="BlueBack"/>\n'
          '    <child name="room_title" class="PageTitle" x="12" y="4"/>\n'
          '    <child name="room_title_incomplete" class="PageTitle" x="12" y="4"/>\n'
          '    <child name="numroom_title" class="PageNumber" x="280" y="4"/>\n'
          '    <child name="numroom_title_incomplete" class="PageNumber" x="280" y="4"/>\n'
          '    <child name="completedTxt" class="DoneNote" x="12" y="34"/>\n'
          '    <child name="descriptionTxt" class="PageNote" x="12" y="30"/>\n'
          '    <child name="ticketBonus" class="TicketBonusBox" x="500" y="14"/>\n'
          '    <child name="ticketBonusIncomplete" class="TicketBonusBoxIncomplete" x="500" y="14"/>\n'
          '    <child name="gloworangeLock" class="GlowOrange" x="624" y="18"/>\n'
          '    <child name="glowblueLock" class="GlowBlue" x="624" y="18"/>\n'
          '    <child name="glowgreyLock" class="GlowGrey" x="624" y="18"/>\n'
          '  </sprite>\n')
    x += ('  <sprite name="ItemStrip">\n'
          '    <child name="container_mc"><sprite/></child>\n'
          f'    <child name="mask_mc"><shape><fill color="#000000"/><rect width="{W - 60}" height="240"/><endFill/></shape></child>\n'
          '    <child name="scrollBar_mc" class="PanelScrollBar" y="246"/>\n'
          '    <child name="itemCollectiblePh"><shape><fill color="#ffffff" alpha="0.1"/><rect width="110" height="110"/><endFill/></shape></child>\n'
          '  </sprite>\n')
    x += ('  <sprite name="CollectibleScreen">\n'
          '    <child name="panelcollectibleMc" class="CollectibleBox" x="0" y="0"/>\n'
          '    <child name="panel_mc" class="ItemStrip" x="0" y="72"/>\n'
          '    <child name="backBtn" class="BackButton" x="0" y="340"/>\n'
          '  </sprite>\n')
    # The pets screen.
    pet_texts = ""
    for colour, dx in (("orange", 0), ("blue", 0)):
        pet_texts += (f'    <child name="room_title_{colour}" class="PageTitle" x="12" y="4"/>\n'
                      f'    <child name="description_txt_{colour}" class="PageNote" x="12" y="28"/>\n'
                      f'    <child name="puppies_txt_{colour}" class="Small" x="330" y="6"/>\n'
                      f'    <child name="kittens_txt_{colour}" class="Small" x="330" y="26"/>\n')
    x += ('  <sprite name="PetsBox">\n'
          '    <child name="bluepatternPanel" class="BlueBack"/>\n'
          '    <child name="orangepatternPanel" class="OrangeBack"/>\n'
          '    <child name="rayos_orange" class="GlowOrange" x="600" y="4"/>\n'
          f'{pet_texts}'
          '    <child name="total_title_txt" class="Small" x="480" y="6"/>\n'
          '    <child name="total_txt" class="PageNumber" x="500" y="24"/>\n'
          '    <child name="completed_txt" class="DoneNote" x="480" y="6"/>\n'
          '    <child name="tick" class="CheckMark" x="620" y="24"/>\n'
          '  </sprite>\n')
    x += ('  <sprite name="PetRows">\n'
          '    <child name="container_mc"><sprite/></child>\n'
          f'    <child name="mask_mc"><shape><fill color="#000000"/><rect width="{W - 60}" height="260"/><endFill/></shape></child>\n'
          '  </sprite>\n')
    x += ('  <sprite name="PetScreen">\n'
          '    <child name="petsboxMc" class="PetsBox"/>\n'
          '    <child name="petscollectionboxMc" y="70"><sprite><child name="panelPuppy_mc" class="PetRows"/></sprite></child>\n'
          '    <child name="playroomBtn" class="PlayRoomButton" x="500" y="340"/>\n'
          '    <child name="backBtn" class="BackButton" x="0" y="340"/>\n'
          '  </sprite>\n')
    # The jewel board: two stones of six jewels, five sockets each.
    # The empty socket's dimming filter: devices draw the jewel's picture
    # through it, so an empty socket shows a dark jewel; the web's black
    # socket keeps its look.
    x += ('  <clip name="JewelSlot">\n'
          '    <frame label="empty"><child name="socket"><shape><fill color="#000000" alpha="0.35"/><circle x="7" y="7" radius="7"/><endFill/></shape>'
          '<colorMatrix values="0.2 0.2 0.2 0 0 0.2 0.2 0.2 0 0 0.2 0.2 0.2 0 0 0 0 0 1 0"/></child></frame>\n'
          '    <frame label="jewel"><child name="socket"><shape><fill color="#e64980"/><circle x="7" y="7" radius="7"/><endFill/>'
          '<stroke width="1" color="#ffffff"/><circle x="7" y="7" radius="7"/><noStroke/></shape></child></frame>\n'
          '  </clip>\n')
    x += shape("CheckJewel", "#ffffff", 14, 14, 7, 0.25)
    for stone in (1, 2):
        kids = ""
        for k in range(6):
            n = (stone - 1) * 6 + k + 1
            y = k * 22
            kids += f'<child name="check_jewels{n}" class="CheckJewel" x="0" y="{y}"/>'
            for j, letter in enumerate("abcde"):
                kids += f'<child name="jewel_{n}{letter}" class="JewelSlot" x="{20 + j * 18}" y="{y}"/>'
        x += f'  <sprite name="Stone{stone}"><child><shape><fill color="#868e96" alpha="0.5"/><roundRect width="120" height="136" radius="10"/><endFill/></shape></child>{kids}</sprite>\n'
    x += text("PrizeText", 18, "#ffe066", 200, 26, "", True)
    x += ('  <clip name="YouWon">\n'
          '    <frame label="hidden"/>\n'
          '    <frame label="shown"><child><shape><fill color="#f59f00"/><roundRect width="200" height="40" radius="10"/><endFill/></shape></child>'
          '<child name="winTxt"><sprite><child name="prizeTxt" class="PrizeText" y="6"/></sprite></child></frame>\n'
          '  </clip>\n')
    board = ('<child name="stone1" class="Stone1" x="0" y="0"/><child name="stone2" class="Stone2" x="140" y="0"/>'
             '<child name="jewelAnimGuide" x="120" y="-70"><sprite/></child>')
    # The fly-in of a new jewel: it swells at the guide ("anim"), flies to its
    # socket and settles there ("jewel"); "jewels" shows the pattern's gem.
    colours = ["#e64980", "#7950f2", "#228be6", "#15aabf", "#40c057", "#fab005",
               "#fd7e14", "#fa5252", "#be4bdb", "#4c6ef5", "#12b886", "#82c91e"]
    x += '  <clip name="JewelGem">\n' + "".join(
        f'    <frame label="jewel{n + 1}"><child><shape><fill color="{c}"/><circle x="0" y="0" radius="9"/><endFill/>'
        f'<stroke width="2" color="#ffffff"/><circle x="0" y="0" radius="9"/><noStroke/></shape></child></frame>\n'
        for n, c in enumerate(colours)) + '  </clip>\n'
    x += '  <clip name="JewelSwell">\n' + "".join(
        f'    <frame duration="3"><child name="jewels" class="JewelGem" scaleX="{k}" scaleY="{k}"/></frame>\n'
        for k in (0.4, 0.8, 1.3, 1.6, 1.3)) + '  </clip>\n'
    x += '  <clip name="JewelSettle">\n' + "".join(
        f'    <frame duration="3"><child name="jewels" class="JewelGem" scaleX="{k}" scaleY="{k}"/></frame>\n'
        for k in (1.4, 1.15, 1.0)) + '  </clip>\n'
    x += ('  <clip name="jewelsAnim">\n'
          '    <frame><child name="anim" class="JewelSwell"/></frame>\n'
          '    <frame><child name="jewel" class="JewelSettle"/></frame>\n'
          '  </clip>\n')
    x += ('  <clip name="JewelBoard">\n'
          f'    <frame label="closed">{board}<child name="youWon" class="YouWon" x="40" y="146"/></frame>\n'
          f'    <frame label="open">{board}<child name="youWon" class="YouWon" x="40" y="146"/></frame>\n'
          '  </clip>\n')
    x += ('  <sprite name="PatternBox">\n'
          '    <child name="bluepatternPanel" class="BlueBack"/>\n'
          '    <child name="orangepatternPanel" class="OrangeBack"/>\n'
          '    <child name="room_title" class="PageTitle" x="12" y="4"/>\n'
          '    <child name="room_title_incomplete" class="PageTitle" x="12" y="4"/>\n'
          '    <child name="numroom_title" class="PageNumber" x="280" y="4"/>\n'
          '    <child name="numroom_title_incomplete" class="PageNumber" x="280" y="4"/>\n'
          '    <child name="completedTxt" class="DoneNote" x="12" y="34"/>\n'
          '    <child name="descriptionTxt" class="PageNote" x="12" y="30"/>\n'
          '    <child name="numticketsText" class="PageNumber" x="500" y="14"/>\n'
          '    <child name="ticketsText" class="DailyWord" x="560" y="18"/>\n'
          '    <child name="texturetickets" class="GlowOrange" x="470" y="18"/>\n'
          '    <child name="ticketpatternIcon" x="624" y="18"><sprite><child name="tick" class="CheckMark"/></sprite></child>\n'
          '  </sprite>\n')
    x += ('  <sprite name="PatternScreen">\n'
          '    <child name="patternboxMc" class="PatternBox" visible="false"/>\n'
          '    <child name="patterns" class="JewelBoard" x="200" y="80"/>\n'
          '    <child name="playroomBtn" class="PlayRoomButton" x="500" y="340" visible="false"/>\n'
          '    <child name="backBtn" class="BackButton" x="0" y="340" visible="false"/>\n'
          '  </sprite>\n')
    return x


def item_popup():
    """The item popup: name, picture and count, description, buttons and arrows."""
    pw, ph = 420, 380
    x = text("ItemName", 20, "#ffe066", pw - 40, 28, "", True)
    x += text("ItemInfo", 13, "#ffffff", pw - 180, 150, "", False, "left", wrap=True)
    x += text("ItemRarity", 13, "#ffa94d", pw - 40, 20, "", True)
    x += text("ItemPremium", 13, "#ffd43b", pw - 40, 20, "", True)
    x += text("ItemCount", 16, "#ffffff", 120, 22, "", True)
    x += ('  <shape name="ItemPopupBack"><linearGradient width="%d" height="%d" rotation="90"><stop ratio="0" color="#3a6fd8"/>'
          '<stop ratio="1" color="#1b3a7a"/></linearGradient><roundRect width="%d" height="%d" radius="18"/><endFill/>'
          '<stroke width="3" color="#ffffff" alpha="0.8"/><roundRect width="%d" height="%d" radius="18"/><noStroke/></shape>\n'
          % (pw, ph, pw, ph, pw, ph))
    x += shape("BuyFace", "#2f9e44", 120, 40, 10, 1, "#ffffff")
    x += shape("MedalFace", "#ae3ec9", 120, 40, 10, 1, "#ffffff")
    x += shape("SendFace", "#1971c2", 120, 34, 10, 1, "#ffffff")
    x += text("SmallLabel", 12, "#ffffff", 120, 16, "", True)
    x += shape("LockFace", "#343a40", 16, 16, 4, 0.8)
    x += ('  <clip name="BuyButton">\n' + "".join(
        f'    <frame label="{st}"><child name="face" class="BuyFace" alpha="{al}"/><child name="text" class="SmallLabel" y="3"/>'
        f'<child name="value" class="SmallLabel" y="20"/><child name="lock" class="LockFace" x="100" y="12"/></frame>\n'
        for st, al in (("normal", "1"), ("over", "0.85"), ("down", "0.7"), ("disabled", "0.4"))) + '  </clip>\n')
    x += two_state_button("MedalButton", "MedalFace", "SmallLabel")
    x += text("SendLabel", 13, "#ffffff", 120, 18, "Send", True)
    x += text("AskLabel", 13, "#ffffff", 120, 18, "Ask", True)
    x += button_clip("SendButton", "SendFace", "SendLabel", 0, 8)
    x += button_clip("AskButton", "SendFace", "AskLabel", 0, 8)
    x += ('  <shape name="ArrowLeftFace"><fill color="#ffd43b"/><path><moveTo x="20" y="0"/><lineTo x="0" y="16"/><lineTo x="20" y="32"/>'
          '<lineTo x="20" y="0"/></path><endFill/></shape>\n')
    x += ('  <shape name="ArrowRightFace"><fill color="#ffd43b"/><path><moveTo x="0" y="0"/><lineTo x="20" y="16"/><lineTo x="0" y="32"/>'
          '<lineTo x="0" y="0"/></path><endFill/></shape>\n')
    x += button_clip("ArrowLeft", "ArrowLeftFace") + button_clip("ArrowRight", "ArrowRightFace")
    x += ('  <sprite name="itemPopup">\n'
          '    <child name="bg" class="ItemPopupBack"/>\n'
          '    <child name="name_txt" class="ItemName" x="20" y="14"/>\n'
          '    <child name="itemPopUpPh" x="20" y="56"><shape><fill color="#ffffff" alpha="0.1"/><roundRect width="130" height="130" radius="12"/><endFill/></shape></child>\n'
          '    <child name="boxcollectiblePopup" x="20" y="56"><sprite>'
          '<child><shape><fill color="#ffffff" alpha="0.18"/><roundRect width="130" height="150" radius="12"/><endFill/></shape></child>'
          '<child name="iconHolder" x="33" y="14"><sprite/></child>'
          '<child name="collectiblesNumbertTxt" class="ItemCount" x="5" y="120"/></sprite></child>\n'
          '    <child name="info_txt" class="ItemInfo" x="164" y="56"/>\n'
          '    <child name="rarity_txt" class="ItemRarity" x="20" y="216"/>\n'
          '    <child name="premium_txt" class="ItemPremium" x="20" y="238"/>\n'
          f'    <child name="buyBtn" class="BuyButton" x="{pw // 2 - 60}" y="266"/>\n'
          f'    <child name="buyTokenBtn" class="MedalButton" x="{pw // 2 - 60}" y="266"/>\n'
          '    <child name="sendBtn" class="SendButton" x="40" y="322"/>\n'
          f'    <child name="requestBtn" class="AskButton" x="{pw - 160}" y="322"/>\n'
          '    <child name="leftArrowBtn" class="ArrowLeft" x="-28" y="130"/>\n'
          f'    <child name="rightArrowBtn" class="ArrowRight" x="{pw + 8}" y="130"/>\n'
          f'    <child name="closeBtn" class="CloseButton" x="{pw - 42}" y="8"/>\n'
          '  </sprite>\n')
    return x


def smileys_page():
    """The smileys tab: the title, a sideways panel of cells in two rows, and the cell."""
    cw, ch, gap = 96, 112, 12
    x = shape("SmileyCellFace", "#ffffff", cw, ch, 12, 0.18)
    x += shape("SmileyCellOwned", "#51cf66", cw, ch, 12, 0.3)
    x += shape("SmileyCellOver", "#ffffff", cw, ch, 12, 0.3)
    x += shape("SmileyBuyFace", "#2f9e44", 84, 32, 8, 1, "#ffffff")
    x += ('  <shape name="SmileyCoin"><fill color="#fab005"/><circle x="7" y="7" radius="7"/><endFill/></shape>\n')
    x += ('  <clip name="SmileyBuyButton">\n' + "".join(
        f'    <frame label="{st}"><child name="face" class="SmileyBuyFace" alpha="{al}"/>'
        f'<child name="text" class="Tiny" x="0" y="2"/><child name="value" class="Tiny" x="0" y="16"/>'
        f'<child name="coinIcon" class="SmileyCoin" x="68" y="16"/></frame>\n'
        for st, al in (("normal", "1"), ("over", "0.85"), ("down", "0.7"), ("disabled", "0.4"))) + '  </clip>\n')
    parts = (f'<child name="imagenHolder" x="{cw // 2}" y="42"><sprite/></child>'
             f'<child name="buyBtn" class="SmileyBuyButton" x="{(cw - 84) // 2}" y="{ch - 36}"/>'
             f'<child name="check" x="{cw - 26}" y="6"><clip><frame label="normal"><child class="CheckMark"/></frame></clip></child>')
    x += ('  <clip name="smileyProfileb">\n'
          f'    <frame label="normal"><child name="face" class="SmileyCellFace"/>{parts}</frame>\n'
          f'    <frame label="over"><child name="face" class="SmileyCellOver"/>{parts}</frame>\n'
          f'    <frame label="owned"><child name="face" class="SmileyCellOwned"/>{parts}</frame>\n'
          '  </clip>\n')
    spots = "".join(
        f'<child name="smiley_{n}" x="{((n - 1) % 5) * (cw + gap)}" y="{((n - 1) // 5) * (ch + gap)}"><sprite/></child>'
        for n in (1, 2, 6))
    x += ('  <sprite name="SmileysPanel">\n'
          f'    <child name="container_mc"><sprite>{spots}</sprite></child>\n'
          f'    <child name="mask_mc"><shape><fill color="#000000"/><rect width="{W - 60}" height="{2 * ch + gap}"/><endFill/></shape></child>\n'
          f'    <child name="scrollBar_mc" class="PanelScrollBar" y="{2 * ch + gap + 6}"/>\n'
          '  </sprite>\n')
    x += ('  <sprite name="SmileysPage"><child name="smileysscreenMc"><sprite>'
          '<child name="titleTxt" class="Title" x="10" y="0"/>'
          '<child name="panel_mc" class="SmileysPanel" x="10" y="34"/></sprite></child></sprite>\n')
    return x
