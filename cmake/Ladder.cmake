# The one-way ladder of the project's libraries, lowest rung first. A library
# may link only libraries on lower rungs, and it sees only the headers of what
# it links (see bingo_library), so an include that climbs the ladder fails to
# compile. A folder not listed takes the rung of its nearest listed parent.
#
# Simulators of the outside platforms sit just below the app: game code is
# written against the stand-ins' interfaces, and only the app (and tests)
# wire the simulators in.
set(BINGO_LADDER
  # runtime, in its own internal order
  runtime/core runtime/data runtime/display runtime/sound runtime/tween runtime/render runtime/window
  runtime/store runtime/http runtime/assets runtime/loader runtime/debugui runtime/richtext runtime/testdriver
  # interfaces of the stand-ins
  standins/hostfacts standins/device standins/iapstore standins/webpage standins/adnetwork standins/social
  standins/gameservice/client
  # the bonus games' pure tables and draws, which the game and its service both use
  bonus/draws
  # a cross-promotion's completion test, which the campaign client and the service both use
  crm/goals
  # the collection items' drops on a round's cards, which the game and the service both deal by
  economy/drops
  # game framework, its folders in their own order
  framework/context framework/util framework/config framework/time framework/locale framework/dev framework/sound
  framework/console framework/assets framework/display framework/ui framework/screens framework/controls
  framework/templates framework/devtools
  # the game's subsystems
  platform service content
  # campaigns: the campaign client and its popup kit, reached by the store and the lobby through hooks
  crm
  # the live round: room link, then round controls, then cards, then the play world
  round round/engine round/controls round/cards round/chat round/world
  # the economy: its stored counters, collections and achievements, the reward popups, then
  # the round summary on them
  economy economy/collections economy/popups economy/summary
  # the profile's collection rules sit above the economy and the special rooms and below
  # the store and the lobby, which both reach them (the collection shop, the top bar's profile)
  rooms profile store lobby bonus bonus/wheelGame bonus/slotmachine social social/screens tutorial tracking
  # simulators behind the stand-in interfaces
  standins/hostfacts:simulator standins/device:simulator standins/iapstore:simulator
  standins/webpage:simulator standins/http:simulator standins/adnetwork:simulator standins/rankings:simulator standins/gameservice/service:simulator
  standins/social:simulator standins/crm:simulator
  # the shell that wires it all, then the programs and their kin
  app apps benchmarks fuzz)
