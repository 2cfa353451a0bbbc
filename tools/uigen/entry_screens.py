"""The templates of the game's entry screens: the home hub, the fly layer, the reward reveal and its list, the
offline earnings, the mine banner, the rating popup and the daily-task shells. Imported by uigen.py."""
from uigen import (CREAM, GOLD, INK, PARCHMENT, SHADOW, SLATE, SLATE_DARK, WHITE, box, button, currency, dim, full,
                   icon, image, label, node, screen, text_button, top_stretch, ui)

GREEN = '#0DF900'
SFX = 'Assets/MorvaneAssets/Packages/Audio/SFX/'  # the sounds content/sound/synth.py writes

# The hub's piggy button: "EmptyShow" pops it once, "FullShow" beats it like a heart in a loop (a hand-written controller).
PIGGY_BTN_ANIM = 'Assets/MorvaneAssets/Modules/GUI/Home/Animations/PiggyBankBtn.asset'

def sound_fb(name, sound, seconds):
    """A feedback player that plays one sound of the package."""
    return node(name, box(0, 0, 10, 10), [{'$type': 'FeedbackPlayer', 'duration': seconds, 'sound': SFX + sound}])

def ph(name, rect, comps=(), children=(), active=True):
    return node(name, rect, comps, children, active)

def icon_node(name, rect, sprite, raycast=False):
    return node(name, rect, [image(icon(sprite), raycast=raycast, preserve=True)])

def fill_bar(name, rect, fill_path):
    """A bar: back image, fill image child; the ProgressBar sits on the bar."""
    return node(name, rect, [image(ui('bar_back'), sliced=22, raycast=False),
                             {'$type': 'ProgressBar', 'fillImage': fill_path + '/Fill', 'rectTransform': fill_path,
                              'fillAmount': 0, 'leftPadding': 6, 'rightPadding': 6, 'topPadding': 6,
                              'bottomPadding': 6}],
                [node('Fill', {'anchorMin': [0, 0], 'anchorMax': [1, 1], 'pivot': [0, 0.5], 'sizeDelta': [-12, -12]},
                      [dict(image(ui('bar_fill'), raycast=False), type=3, fillMethod=0, fillOrigin=0, fillAmount=0)])])

def switch(path, sprite='button_active', hi='button_highlight', dis='button_disabled'):
    return {'$type': 'SpriteSwitchButton', 'targetImages': [path], 'activeSprites': [ui(sprite)],
            'highlightSprites': [ui(hi)], 'disabledSprites': [ui(dis)]}

def round_button(name, rect, sprite_icon, caption, extra_children=(), comps_extra=(), active=True):
    kids = [icon_node('Icon', box(0, 12, rect['sizeDelta'][0] - 40, rect['sizeDelta'][1] - 60), sprite_icon),
            node('Caption', box(0, 8, rect['sizeDelta'][0] + 40, 46, anchor=(0.5, 0), pivot=(0.5, 0)),
                 [label(caption, 34, CREAM)])]
    kids += list(extra_children)
    return node(name, rect, [image(ui('button_secondary'), sliced=36), button()] + list(comps_extra), kids, active)

# ---------------------------------------------------------------------------------------------------------------
def home_view():
    H = 'HomeTop'
    hud = 'HomeTop/Currency'
    top = node('HomeTop', top_stretch(0, 300), [
        {'$type': 'HomeTop', 'CharacterCount': H + '/UnitBox/CharacterCount', 'TxtMineLevel': H + '/MineBox/TxtMineLevel',
         'CommonTopHUD': hud, 'PlayerProfileHUDButton': H + '/Profile'}], [
        node('Back', full(), [image(color=SHADOW + '99', raycast=False)]),
        node('Profile', box(80, -80, 120, 120, anchor=(0, 1)), [image(ui('button_secondary'), sliced=36), button()],
             [icon_node('Icon', box(0, 0, 80, 80), 'Icon_Collection')]),
        node('MineBox', box(0, -230, 420, 80, anchor=(0.5, 1)), [image(ui('badge'), sliced=24, raycast=False)],
             [node('TxtMineLevel', full(), [label('FORESTRY 1', 42, INK)])]),
        node('UnitBox', box(-330, -230, 260, 80, anchor=(0.5, 1)), [image(ui('toast_frame'), sliced=40, raycast=False)],
             [icon_node('Icon', box(-90, 0, 60, 60), 'Icon_AchievementPoints'),
              node('CharacterCount', box(30, 0, 170, 70), [label('0/0', 40, CREAM)])]),
        node('Currency', box(90, -80, 820, 110, anchor=(0.5, 1)), [
            {'$type': 'CommonTopHUD', 'HasGoldCoins': True, 'GoldCoinsTxt': hud + '/Gold/Text',
             'GoldCoinsIcon': hud + '/Gold/Icon', 'GoldMultiTxt': hud + '/Gold/Multi',
             'HasSilverCoins': False, 'SilverCoinsTxt': hud + '/Silver/Text', 'SilverCoinsIcon': hud + '/Silver/Icon',
             'HasGems': True, 'GemsTxt': hud + '/Gems/Text', 'GemsIcon': hud + '/Gems/Icon', 'GemsToStore': True,
             'GemToStoreBtn': hud + '/Gems/Plus', 'HasElexirsGreen': True, 'ElexirsGreenTxt': hud + '/Green/Text',
             'ElexirsGreenIcon': hud + '/Green/Icon', 'ElexirsGreenToStore': False,
             'ElexirsGreenToStoreBtn': hud + '/Green/Plus', 'HasElexirsBlue': True,
             'ElexirsBlueTxt': hud + '/Blue/Text', 'ElexirsBlueToStore': False,
             'ElexirsBlueToStoreBtn': hud + '/Blue/Plus'}], [
            currency('Gold', -285, 'Icon_1_Gold', multi=True, width=250),
            currency('Gems', -25, 'Icon_3', plus=True, width=240),
            currency('Green', 170, 'Icon_Elixir_Green', small=True, width=140),
            currency('Blue', 325, 'Icon_Elixir_Blue', small=True, width=140),
            currency('Silver', 0, 'Icon_Silver', active=False),
        ]),
    ])

    def holder(n, item_icon):
        path = f'Left/TimeSkipFoldout/TimeSkipHolder{n}'
        return node(f'TimeSkipHolder{n}', box(0, 180 - (n - 1) * 180, 150, 150),
                    [image(ui('button_active'), sliced=36), button(),
                     switch(path),
                     {'$type': 'TimeSkipItem', '_BtnAction': path, '_TxtCount': path + '/Count'}],
                    [icon_node('Icon', box(0, 6, 110, 110), item_icon),
                     node('Count', box(50, 50, 70, 56), [image(ui('badge'), sliced=24, raycast=False), label('0', 34, INK)])])

    left = node('Left', {'anchorMin': [0, 0.5], 'anchorMax': [0, 0.5], 'pivot': [0, 0.5],
                         'anchoredPosition': [30, -240], 'sizeDelta': [180, 600]}, [], [
        node('TimeSkipFoldout', box(0, 0, 170, 560, anchor=(0.5, 0.5)), [], [
            holder(1, 'Icon_TimeSkip_1'), holder(2, 'Icon_TimeSkip_2'), holder(3, 'Icon_TimeSkip_3')]),
    ])
    offers = node('HomeTopLeftFoldout', {'anchorMin': [0, 1], 'anchorMax': [0, 1], 'pivot': [0, 1],
                                         'anchoredPosition': [30, -330], 'sizeDelta': [180, 620]}, [], [
        node('LevelGift', box(0, -10, 160, 160, anchor=(0.5, 1)), [
            {'$type': 'ObjectUnlockSwitchWidget', 'targetItem': 20, 'HideObjects': [],
             'LockedObjects': [], 'UnlockedObjects': ['HomeTopLeftFoldout/LevelGift/LevelGiftBtn']}], [
            round_button('LevelGiftBtn', box(0, 0, 150, 150), 'Fun_20', 'GIFT',
                         [node('LevelgiftTimes', box(0, -100, 200, 44), [label('', 32, GOLD)])])]),
        node('AdsFree', box(0, -210, 160, 160, anchor=(0.5, 1)), [
            {'$type': 'ObjectUnlockSwitchWidget', 'targetItem': 17, 'extraCond': '', 'HideObjects': [],
             'LockedObjects': [], 'UnlockedObjects': ['HomeTopLeftFoldout/AdsFree/AdsFreePkgBtn']}], [
            round_button('AdsFreePkgBtn', box(0, 0, 150, 150), 'Icon_AdFree', 'NO ADS',
                         [node('AdFreeTimes', box(0, -100, 200, 44), [label('', 32, GOLD)])])]),
        node('Piggy', box(0, -410, 160, 160, anchor=(0.5, 1)), [
            {'$type': 'ObjectUnlockSwitchWidget', 'targetItem': 16, 'HideObjects': [],
             'LockedObjects': [], 'UnlockedObjects': ['HomeTopLeftFoldout/Piggy/PiggyBankBtn']}], [
            round_button('PiggyBankBtn', box(0, 0, 150, 150), 'Icon_Piggy', '',
                         [node('PiggyTxtFull', box(0, -20, 150, 44), [label('FULL', 34, GOLD)], active=False),
                          node('PiggyTxtNormal', box(0, -20, 180, 44), [label('0/0', 30, CREAM)])],
                         [{'$type': 'Animator', 'controller': PIGGY_BTN_ANIM}])]),
    ])
    right = node('Right', {'anchorMin': [1, 0.5], 'anchorMax': [1, 0.5], 'pivot': [1, 0.5],
                           'anchoredPosition': [-30, 200], 'sizeDelta': [180, 900]}, [], [
        node('WheelHolder', box(0, 320, 170, 170), [], [
            round_button('WheelBtn', box(0, 0, 160, 160), 'Fun_04', 'WHEEL',
                         [node('WheelTimes', box(0, -105, 200, 44), [label('Free', 34, GOLD)])])]),
        node('Income', box(0, 100, 170, 170), [], [
            round_button('AdsIncomeBtn', box(0, 0, 160, 160), 'Icon_DoubleProfit', 'x2 INCOME'),
            round_button('AdsFreeIncomeBtn', box(0, 0, 160, 160), 'Icon_DoubleProfit', 'x2 INCOME', active=False),
            node('Countdown', box(0, -105, 200, 44), [{'$type': 'IncomeTimer', 'countdownTxt': 'Right/Income/Countdown/Text'}],
                 [node('Text', full(), [label('', 32, GOLD)])]),
        ]),
    ])
    bottom = node('HomeBottom', {'anchorMin': [0, 0], 'anchorMax': [1, 0], 'pivot': [0.5, 0],
                                 'anchoredPosition': [0, 40], 'sizeDelta': [0, 300]}, [], [
        round_button('CardActivedButton', box(-380, 130, 180, 180), 'Fun_03', 'CARDS'),
        node('SummonBtn', box(0, 150, 440, 250), [image(ui('button_active'), sliced=36), button(),
                                                   switch('HomeBottom/SummonBtn')], [
            node('Title', box(0, 70, 400, 60), [label('SUMMON', 50, CREAM)]),
            node('Level', box(-120, 14, 160, 44), [label('LVL 1', 36, GOLD)]),
            fill_bar('SummonProgress', box(60, 14, 200, 32), 'HomeBottom/SummonBtn/SummonProgress'),
            icon_node('Coin', box(-70, -55, 56, 56), 'Icon_1_Gold'),
            node('Price', box(40, -55, 200, 56), [label('', 44, CREAM)]),
        ]),
        round_button('StoreActivedButton', box(380, 130, 180, 180), 'Fun_02', 'STORE'),
    ])
    return screen('HomeView', 'Home/Prefabs', [
        {'$type': 'HomeView', 'Timer': 'Timer', 'HomeBottom': 'HomeBottom',
         'AdsFreeIncomeBtn': 'Right/Income/AdsFreeIncomeBtn', 'AdsIncomeBtn': 'Right/Income/AdsIncomeBtn',
         'SummonBtn': 'HomeBottom/SummonBtn', 'SummonProgress': 'HomeBottom/SummonBtn/SummonProgress',
         'Level': 'HomeBottom/SummonBtn/Level', 'Price': 'HomeBottom/SummonBtn/Price',
         'TimeSkipFoldout': 'Left/TimeSkipFoldout',
         'TimeSkipHolder3': 'Left/TimeSkipFoldout/TimeSkipHolder3',
         'TimeSkipHolder2': 'Left/TimeSkipFoldout/TimeSkipHolder2',
         'TimeSkipHolder1': 'Left/TimeSkipFoldout/TimeSkipHolder1',
         'CardActivedButton': 'HomeBottom/CardActivedButton', 'StoreActivedButton': 'HomeBottom/StoreActivedButton',
         'WheelBtn': 'Right/WheelHolder/WheelBtn', 'WheelTimes': 'Right/WheelHolder/WheelBtn/WheelTimes',
         'HomeMid': 'HomeMid', 'LevelGiftBtn': 'HomeTopLeftFoldout/LevelGift/LevelGiftBtn',
         'LevelgiftTimes': 'HomeTopLeftFoldout/LevelGift/LevelGiftBtn/LevelgiftTimes',
         'HomeTopLeftFoldout': 'HomeTopLeftFoldout', 'AdsFreePkgBtn': 'HomeTopLeftFoldout/AdsFree/AdsFreePkgBtn',
         'AdFreeTimes': 'HomeTopLeftFoldout/AdsFree/AdsFreePkgBtn/AdFreeTimes',
         'PiggyBankBtn': 'HomeTopLeftFoldout/Piggy/PiggyBankBtn',
         'PiggyTxtFull': 'HomeTopLeftFoldout/Piggy/PiggyBankBtn/PiggyTxtFull',
         'PiggyTxtNormal': 'HomeTopLeftFoldout/Piggy/PiggyBankBtn/PiggyTxtNormal',
         'UnlockAdsFreePkg': 'HomeTopLeftFoldout/AdsFree', 'UnlockChapterGift': 'HomeTopLeftFoldout/LevelGift',
         'UnlockPiggyBank': 'HomeTopLeftFoldout/Piggy', 'GMBtn': 'GMBtn', 'HomeTop': 'HomeTop'}], [
        node('Timer', box(0, 0, 1, 1), [{'$type': 'SimpleUITimer', 'LoopInterval': 1}]),
        node('HomeMid', box(0, 0, 10, 10), []),
        top, offers, left, right, bottom,
        node('GMBtn', box(-70, -340, 100, 100, anchor=(1, 1)), [image(ui('button_danger'), sliced=36), button()],
             [node('Text', full(), [label('GM', 36, CREAM)])]),
    ])

# ---------------------------------------------------------------------------------------------------------------
def fly_effect(name, sprite, count):
    # The flight's progress curve must end at 1, or the icons land short of their anchor.
    return node(name, full(), [{'$type': 'ParticleFlyEffect', 'particleTemplate': name + '/Icon', 'poolSize': 20,
                                'spawnCount': count, 'duration': 0.9, 'canvasRect': '',
                                'moveCurve': [[0, 0], [1, 1]]}], [
        node('Icon', box(0, 0, 84, 84), [image(icon(sprite), raycast=False, preserve=True), {'$type': 'FlyParticle'}],
             active=False)])

def fx_view():
    return screen('UIFXView', 'UIFX/Prefabs', [
        {'$type': 'UIFXView', 'CoinsFlyEffect': 'Coins', 'CoinsAnchor': 'Anchors/Coins', 'PropsFlyEffect': 'Props',
         'PropsAnchor': 'Anchors/Props', 'GemsFlyEffect': 'Gems', 'GemsAnchor': 'Anchors/Gems',
         'PiggyBankEffect': 'Piggy', 'PiggyBankAnchor': 'Anchors/Piggy', 'coins_sfx_fb': 'Sounds/coins_sfx_fb',
         'props_sfx_fb': 'Sounds/props_sfx_fb', 'gems_sfx_fb': 'Sounds/gems_sfx_fb'}], [
        node('Anchors', full(), [], [
            node('Coins', box(-285, -134, 10, 10, anchor=(0.5, 1)), []),  # on the bar's gold icon
            node('Gems', box(-19, -134, 10, 10, anchor=(0.5, 1)), []),  # on its gem icon
            node('Props', box(120, 300, 10, 10, anchor=(0, 0.5)), []),
            node('Piggy', box(110, -820, 10, 10, anchor=(0, 1)), []),
        ]),
        fly_effect('Coins', 'Icon_1_Gold', 8), fly_effect('Gems', 'Icon_3', 6),
        fly_effect('Props', 'Icon_Item', 4), fly_effect('Piggy', 'Icon_Piggy', 5),
        node('Sounds', box(0, 0, 10, 10), [], [
            sound_fb('coins_sfx_fb', 'sfx_coin.wav', 0.32), sound_fb('props_sfx_fb', 'sfx_prop.wav', 0.2),
            sound_fb('gems_sfx_fb', 'sfx_gem.wav', 0.5)]),
    ])

# ---------------------------------------------------------------------------------------------------------------
def card_cell(root_name, rect, prefix):
    """The UnboxingCard cell: a card view and a resource view; prefix is the cell's path in its document."""
    p = (prefix + '/') if prefix else ''
    def bg(n, sprite):
        return node(f'Background{n}', full(), [image(ui(sprite), sliced=36, raycast=False)], active=False)
    card = node('CardInfo', full(), [], [
        bg(1, 'panel_frame'), bg(2, 'button_secondary'), bg(3, 'button_active'), bg(4, 'button_highlight'),
        bg(5, 'button_danger'),
        node('Glow', box(0, 60, 300, 300), [image(ui('light_rays'), raycast=False)]),
        node('CardBigIcon', box(0, 70, 200, 200), [image(icon('Icon_Card'), raycast=False, preserve=True)]),
        node('CardTitle', box(0, 200, 340, 60), [label('', 38, INK)]),
        node('AffectSmallIcon', box(-110, -60, 48, 48), [image(icon('Icon_Profit_1'), raycast=False, preserve=True)]),
        node('AffectText', box(30, -60, 220, 44), [label('', 30, INK)]),
        node('CardLevel', box(0, -110, 300, 44), [label('LEVEL 1', 32, INK)]),
        fill_bar('BlueSlider', box(0, -160, 280, 36), p + 'CardInfo/BlueSlider'),
        fill_bar('Slider', box(0, -160, 280, 36), p + 'CardInfo/Slider'),
        node('FragmentsCountsText', box(0, -160, 280, 36), [label('', 28, CREAM)]),
        node('CardCantUpgradeIcon', box(150, -160, 44, 44), [image(ui('badge'), sliced=24, raycast=False)]),
        node('CardCanUpgradeIcon', box(150, -160, 44, 44), [image(ui('button_highlight'), sliced=24, raycast=False)],
             active=False),
        node('MaxLv', box(0, -160, 280, 44), [label('MAX', 34, GOLD)], active=False),
        node('CardCount', box(120, 170, 120, 50), [label('', 36, INK)]),
        node('IsNewFlag', box(-120, 170, 110, 50), [image(ui('badge'), sliced=24, raycast=False)],
             [node('Text', full(), [label('NEW', 30, INK)])]),
    ])
    currency_view = node('CurrencyInfo', full(), [], [
        node('Back', full(), [image(ui('panel_frame'), sliced=48, raycast=False)]),
        node('CurrencyTitle', box(0, 170, 340, 60), [label('', 40, INK)]),
        node('CurrencyBigIcon', box(0, 20, 220, 220), [image(icon('Icon_1_Gold'), raycast=False, preserve=True)]),
        node('CurrencyCount', box(0, -150, 340, 70), [label('', 54, INK)]),
    ])
    refs = {k: p + v for k, v in {
        'CardInfo': 'CardInfo', 'Background1': 'CardInfo/Background1', 'Background2': 'CardInfo/Background2',
        'Background3': 'CardInfo/Background3', 'Background4': 'CardInfo/Background4',
        'Background5': 'CardInfo/Background5', 'CardTitle': 'CardInfo/CardTitle',
        'CardBigIcon': 'CardInfo/CardBigIcon', 'AffectSmallIcon': 'CardInfo/AffectSmallIcon',
        'AffectText': 'CardInfo/AffectText', 'Slider': 'CardInfo/Slider', 'BlueSlider': 'CardInfo/BlueSlider',
        'Glow': 'CardInfo/Glow', 'CardCantUpgradeIcon': 'CardInfo/CardCantUpgradeIcon',
        'CardCanUpgradeIcon': 'CardInfo/CardCanUpgradeIcon', 'FragmentsCountsText': 'CardInfo/FragmentsCountsText',
        'CardLevel': 'CardInfo/CardLevel', 'CurrencyInfo': 'CurrencyInfo', 'CurrencyTitle': 'CurrencyInfo/CurrencyTitle',
        'CurrencyBigIcon': 'CurrencyInfo/CurrencyBigIcon', 'CurrencyCount': 'CurrencyInfo/CurrencyCount',
        'IsNewFlag': 'CardInfo/IsNewFlag', 'CardCount': 'CardInfo/CardCount', 'MaxLv': 'CardInfo/MaxLv'}.items()}
    refs['$type'] = 'UnboxingCard'
    # The refs above are relative to the document root; a cell at the root uses them as they are.
    return node(root_name, rect, [refs], [card, currency_view])

def unboxing_open():
    return screen('UnboxingOpenView', 'Unboxing/Prefabs', [
        {'$type': 'UnboxingOpenView', 'UnboxingOpenCell': 'Card', 'CounterBackground': 'Counter',
         'CounterText': 'Counter/Text', 'BtnAction': 'Tap', 'SkipBtn': 'SkipBtn',
         'chest_firstopen': 'Sounds/chest_firstopen', 'chest_nextopen': 'Sounds/chest_nextopen'}], [
        node('Tap', full(), [image(color=SHADOW + 'D9'), button()]),
        node('Rays', box(0, 120, 1000, 1000), [image(ui('light_rays'), raycast=False)]),
        node('Heading', box(0, 700, 1000, 120), [label('REWARDS!', 90, GOLD)]),
        card_cell('Card', box(0, 120, 420, 560), 'Card'),
        node('Counter', box(0, -300, 140, 90), [image(ui('badge'), sliced=24, raycast=False)],
             [node('Text', full(), [label('0', 48, INK)])]),
        node('Hint', box(0, -420, 1000, 70), [label('Tap to open', 44, PARCHMENT, bold=False)]),
        text_button('SkipBtn', box(0, 140, 360, 120, anchor=(0.5, 0), pivot=(0.5, 0)), 'button_secondary', 'SKIP'),
        node('Sounds', box(0, 0, 10, 10), [], [sound_fb('chest_firstopen', 'sfx_chest_open.wav', 0.55),
                                                sound_fb('chest_nextopen', 'sfx_chest_next.wav', 0.25)]),
    ])

def unboxing_list():
    return screen('UnboxingListView', 'Unboxing/Prefabs', [
        {'$type': 'UnboxingListView', 'Container': 'Frame/Container', 'BtnClose': 'Frame/BtnClose',
         'click_fb': 'Sounds/click_fb'}], [
        dim(),
        node('Sounds', box(0, 0, 10, 10), [], [sound_fb('click_fb', 'sfx_click.wav', 0.05)]),
        node('Frame', box(0, 0, 960, 1300), [image(ui('panel_frame'), sliced=48)], [
            node('Title', top_stretch(-40, 100), [label('YOU GOT', 64, INK)]),
            node('Container', box(0, 40, 900, 1000), [
                {'$type': 'FlexibleGridLayout', 'fitType': 4, 'columns': 3, 'cellSize': [280, 380],
                 'spacing': [20, 20]}]),
            text_button('BtnClose', box(0, 50, 420, 140, anchor=(0.5, 0), pivot=(0.5, 0)), 'button_active', 'COLLECT'),
        ])])

def unboxing_cell():
    doc = card_cell('UnboxingListCell', box(0, 0, 280, 380), '')
    return {'folder': 'Unboxing/Prefabs/Cells', 'doc': doc, 'alias': False}

# ---------------------------------------------------------------------------------------------------------------
def offline_view():
    def group(name, x, sprite, text, text_color=CREAM, icon_sprite=None, active=True):
        kids = [node('Text', full(), [label(text, 44, text_color)])]
        if icon_sprite:
            kids = [icon_node('Icon', box(-110, 0, 70, 70), icon_sprite),
                    node('Text', box(30, 0, 240, 100), [label(text, 44, text_color)])]
        return node(name + 'Group', box(x, 70, 380, 140, anchor=(0.5, 0), pivot=(0.5, 0)), [], [
            node(name, full(), [image(ui(sprite), sliced=36), button()], kids)], active)
    return screen('OfflineEarningsView', 'Offline/Prefabs', [
        {'$type': 'OfflineEarningsView', 'FadeBtn': 'FadeBtn', 'ProgressBar': 'Frame/Bar',
         'ProgressBarText': 'Frame/BarText', 'ProgressBarMaxText': 'Frame/BarMaxText', 'RewardText': 'Frame/Reward/Text',
         'Getx2AdsBtn': 'Frame/Getx2AdsGroup/Getx2Ads', 'WaitBtn': 'Frame/WaitGroup/Wait',
         'GetBtn': 'Frame/GetGroup/Get', 'Getx2NoAdsBtn': 'Frame/Getx2NoAdsGroup/Getx2NoAds',
         'MainTitle': 'Frame/MainTitle', 'CloseBtn': 'Frame/CloseGroup/Close',
         'FunOpenAdFreeCard': 'Frame/AdFreeOffer', 'OpenAdFreeCardBtn': 'Frame/AdFreeOffer/Open'}], [
        dim('FadeBtn', button_too=True),
        node('Frame', box(0, 0, 940, 1240), [image(ui('panel_frame'), sliced=48)], [
            node('Header', top_stretch(0, 130), [image(ui('tip_header'), sliced=40, raycast=False)]),
            node('Heading', top_stretch(-14, 100), [label('WELCOME BACK', 58, CREAM)]),
            node('MainTitle', top_stretch(-150, 80), [label('FORESTRY 1', 46, INK)]),
            node('Sub', box(0, 330, 840, 70), [label('Your miners kept digging while you were away', 36, INK, bold=False)]),
            fill_bar('Bar', box(0, 230, 760, 60), 'Frame/Bar'),
            node('BarText', box(0, 230, 760, 60), [label('0:00:00', 36, CREAM)]),
            node('BarMaxText', box(0, 170, 760, 50), [label('MAX', 34, INK, bold=False)]),
            node('Reward', box(0, 0, 700, 220), [image(ui('toast_frame'), sliced=40, raycast=False)], [
                icon_node('Coin', box(-240, 0, 130, 130), 'Icon_1_Gold'),
                node('Text', box(60, 0, 480, 140), [label('0', 80, GOLD)])]),
            node('AdFreeOffer', box(0, -230, 760, 160), [image(ui('tip_frame'), sliced=48, raycast=False)], [
                icon_node('Icon', box(-300, 0, 110, 110), 'Icon_AdFree'),
                node('Text', box(-20, 0, 380, 120), [label('Ad-free card: double every claim', 32, INK, bold=False, wrap=True)]),
                text_button('Open', box(260, 0, 200, 100), 'button_highlight', 'GET', text_size=40, text_color=INK)]),
            group('Close', -200, 'button_secondary', 'CLAIM'),
            group('Wait', 200, 'button_disabled', 'NO AD YET', active=False),
            group('Getx2Ads', 200, 'button_highlight', 'x2', INK, 'Icon_DoubleProfit', active=False),
            group('Get', 0, 'button_active', 'CLAIM', active=False),
            group('Getx2NoAds', 0, 'button_highlight', 'x2 FREE', INK, 'Icon_AdFree', active=False),
        ])])

def mine_opening():
    return screen('MineOpeningView', 'MineOpening/Prefabs', [{'$type': 'MineOpeningView', 'Title': 'Banner/Title'}], [
        node('Banner', box(0, 300, 1080, 260), [image(color=SHADOW + 'CC', raycast=False)], [
            node('Sub', box(0, 70, 1000, 70), [label('A NEW MINE OPENS', 44, PARCHMENT, bold=False)]),
            node('Title', box(0, -30, 1000, 130), [label('FORESTRY 1', 100, GOLD)])])])

def having_fun():
    def star(k):
        path = f'Frame/Stars/StarBtn{k}'
        return node(f'StarBtn{k}', box(-320 + (k - 1) * 160, 0, 140, 140),
                    [image(ui('button_disabled'), sliced=36), button(),
                     switch(path, 'button_disabled', 'button_highlight', 'button_disabled')],
                    [node('Sparkle', box(0, 0, 170, 170), [image(ui('light_rays'), raycast=False)]),
                     node('Star', box(0, 0, 90, 90), [image(icon('Icon_AchievementPoints'), raycast=False, preserve=True)])])
    return screen('HavingFunView', 'Rating/Prefabs', [
        {'$type': 'HavingFunView', 'StarBtn1': 'Frame/Stars/StarBtn1', 'StarBtn2': 'Frame/Stars/StarBtn2',
         'StarBtn3': 'Frame/Stars/StarBtn3', 'StarBtn4': 'Frame/Stars/StarBtn4', 'StarBtn5': 'Frame/Stars/StarBtn5',
         'RateNowBtn': 'Frame/RateNowBtn', 'Text1': 'Frame/Text1', 'Text2': 'Frame/Text2'}], [
        dim(),
        node('Frame', box(0, 0, 920, 820), [image(ui('panel_frame'), sliced=48)], [
            node('Title', top_stretch(-50, 100), [label('HAVING FUN?', 64, INK)]),
            node('Stars', box(0, 90, 880, 160), [], [star(k) for k in range(1, 6)]),
            node('Text1', box(0, -80, 820, 110), [label('Tell us how we can make it better!', 40, INK, bold=False, wrap=True)]),
            node('Text2', box(0, -80, 820, 110), [label('Thank you! A review helps us a lot.', 40, INK, bold=False, wrap=True)],
                 active=False),
            node('RateNowBtn', box(0, 60, 440, 140, anchor=(0.5, 0), pivot=(0.5, 0)),
                 [image(ui('button_disabled'), sliced=36), button(), switch('Frame/RateNowBtn')],
                 [node('Text', full(), [label('RATE NOW', 50, CREAM)])]),
        ])])

def daily_task(name):
    return screen(name, 'DailyTask/Prefabs', [{'$type': name}], [
        dim(),
        node('Frame', box(0, 0, 900, 700), [image(ui('panel_frame'), sliced=48)], [
            node('Title', top_stretch(-50, 100), [label('DAILY TASKS', 60, INK)]),
            node('Text', box(0, 0, 800, 200), [label('Coming soon', 44, INK, bold=False)])])])

SCREENS = [home_view, fx_view, unboxing_open, unboxing_list, unboxing_cell, offline_view, mine_opening, having_fun,
           lambda: daily_task('DailyTaskView'), lambda: daily_task('DailyTaskInfoView'),
           lambda: daily_task('DailyTaskInformationView'), lambda: daily_task('DailyTaskResourceRewardsView')]
