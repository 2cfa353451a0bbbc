"""The card, store, offer and boost screens and their cells, described for uigen.py (which imports this module
and passes itself in as `u`). Screen components name their fields; `wire` fills each field with the path of the
node of the same name (or of the node given in `paths`)."""

import copy

CARDS_ATLAS = 'Assets/MorvaneAssets/Packages/Arts/Atlas/CardsAtlas.png'


# Below the top bar of the full-screen lists: the currency bar, then the lists.
HUD_STRIP = {'anchorMin': [0.5, 1], 'anchorMax': [0.5, 1], 'pivot': [0.5, 1], 'anchoredPosition': [0, -210],
             'sizeDelta': [1000, 100]}
BELOW_HUD = {'anchorMin': [0, 0], 'anchorMax': [1, 1], 'pivot': [0.5, 1], 'anchoredPosition': [0, -320],
             'sizeDelta': [0, -320]}

def build(u):
    INK, SLATE_DARK, SLATE, CREAM, PARCHMENT, GOLD, WHITE, SHADOW = (
        u.INK, u.SLATE_DARK, u.SLATE, u.CREAM, u.PARCHMENT, u.GOLD, u.WHITE, u.SHADOW)
    GREEN, RED, GEM, VIOLET = '#58C35A', '#E8505B', '#5FD6EF', '#A66EF0'
    ui, icon, node, box, full, image, label, button = u.ui, u.icon, u.node, u.box, u.full, u.image, u.label, u.button

    def card(name):
        return f'{CARDS_ATLAS}/{name}'

    # --- small pieces ---
    def L(name, rect, text, size, color=INK, bold=True, align=4, wrap=False, active=True):
        return node(name, rect, [label(text, size, color, bold, align, wrap)], active=active)

    def I(name, rect, sprite=None, color=WHITE, raycast=False, sliced=None, preserve=True, children=(), active=True):
        keep = preserve and sliced is None and not (sprite or '').endswith('/white')  # flat fills stretch
        return node(name, rect, [image(sprite, color, sliced, raycast, keep)], children, active)

    def O(name, rect, children=(), comps=(), active=True):
        return node(name, rect, list(comps), children, active)

    def B(name, rect, sprite, text, size=48, color=CREAM, active=True, children=()):
        kids = [node('Text', full(), [label(text, size, color)])] + list(children)
        return node(name, rect, [image(ui(sprite), sliced=36), button()], kids, active)

    def close_btn(name='CloseBtn', x=-20, y=-20):
        return node(name, box(x, y, 110, 110, anchor=(1, 1), pivot=(1, 1)), [image(ui('button_close')), button()])

    def frame(name, rect, children, sprite='panel_frame'):
        return node(name, rect, [image(ui(sprite), sliced=48)], children)

    def dim(name='FadeBtn'):
        return node(name, full(), [image(color=SHADOW + 'B0'), button()])

    def top(y, h):
        return u.top_stretch(y, h)

    def bar(name, rect, fill_color=GREEN):
        return node(name, rect, [image(ui('bar_back'), sliced=22, raycast=False),
                                 {'$type': 'ProgressBar', 'fillImage': '@self/Fill', 'rectTransform': '@self',
                                  'fillDirection': 0}], [
            node('Fill', full(6), [{'$type': 'Image', 'sprite': ui('bar_fill'), 'color': fill_color, 'type': 3,
                                    'fillMethod': 0, 'fillOrigin': 0, 'fillAmount': 0, 'raycastTarget': False}])])

    def find(n, want, path=''):
        if n['name'] == want and path:
            return path
        for c in n.get('children', []):
            p = find(c, want, (path + '/' if path else '') + c['name'])
            if p:
                return p
        return None

    def wire(doc, type_name, names, extra=None, paths=None):
        comp = {'$type': type_name}
        for n in names:
            p = (paths or {}).get(n) or find(doc, n)
            if p is None:
                raise SystemExit(f'{doc["name"]}: no node for field {n}')
            comp[n] = p
        comp.update(extra or {})
        doc['components'].insert(0, comp)
        return doc

    def screen(doc, folder, alias=True):
        return {'folder': folder, 'doc': doc, 'alias': alias}

    def quality_frames(w, h):
        colours = ['#A9A3AD', '#58C35A', '#4AA3F0', '#E8A317', '#A66EF0']
        return [node(f'Background{i + 1}', full(), [image(ui('white'), c, raycast=False)], active=(i == 0))
                for i, c in enumerate(colours)]

    def card_face(w, h, with_btn):
        """The face every card view shares, laid out in a w x h rectangle (top-left origin)."""
        kids = [O('CardInfo', full(), quality_frames(w, h) + [
            I('Inner', full(10), ui('white'), SLATE_DARK + 'E0'),
            I('CardBigIcon', box(0, -70, min(w - 60, h - 250), min(w - 60, h - 250), anchor=(0.5, 1),
                                 pivot=(0.5, 1)), card('Card_01')),
            L('CardTitle', box(0, 96, w - 20, 56, anchor=(0.5, 0), pivot=(0.5, 0)), 'Card', 34, CREAM),
            I('AffectSmallIcon', box(16, -16, 56, 56, anchor=(0, 1), pivot=(0, 1)), card('Tag_Profit')),
            L('AffectText', box(80, -22, w - 100, 44, anchor=(0, 1), pivot=(0, 1)), 'PROFIT', 26, GOLD, align=3),
            L('CardLevel', box(0, 56, w - 20, 40, anchor=(0.5, 0), pivot=(0.5, 0)), 'LEVEL 1', 28, PARCHMENT),
        ])]
        if with_btn:
            kids.append(node('CardBigBtn', full(), [image(color='#FFFFFF00'), button()]))
        return kids

    out = []

    # ===== cards =====
    cw, ch = 300, 440
    cell_kids = card_face(cw, ch, True) + [
        O('Fragmants', box(0, 8, cw - 24, 44, anchor=(0.5, 0), pivot=(0.5, 0)), [
            bar('Slider', full(), GREEN), bar('BlueSlider', full(), '#4AA3F0'),
            L('FragmentsCountsText', full(), '0/0', 26, CREAM),
            I('CardCantUpgradeIcon', box(-6, 0, 40, 40, anchor=(0, 0.5), pivot=(0.5, 0.5)), ui('arrow_up_off')),
            I('CardCanUpgradeIcon', box(-6, 0, 40, 40, anchor=(0, 0.5), pivot=(0.5, 0.5)), ui('arrow_up')),
        ], active=False),
        O('MaxLevel', box(0, 8, cw - 24, 44, anchor=(0.5, 0), pivot=(0.5, 0)), [
            I('Back', full(), ui('bar_back'), GOLD, sliced=22), L('Text', full(), 'MAX LEVEL', 28, INK)], active=False),
        O('NotFoundTips', box(0, 8, cw - 24, 44, anchor=(0.5, 0), pivot=(0.5, 0)), [
            I('Back', full(), ui('bar_back'), sliced=22), L('Text', full(), 'NOT FOUND', 26, PARCHMENT)], active=False),
        O('LockMask', full(), [I('Shade', full(), ui('white'), SHADOW + 'E8'),
                               I('Lock', box(0, 60, 130, 130), ui('lock')),
                               L('LockText', box(0, -30, cw - 20, 60), 'FORESTRY 1', 36, CREAM)], active=False),
        O('IsNewFlag', box(-8, -76, 92, 48, anchor=(1, 1), pivot=(1, 1)), [
            I('Back', full(), ui('badge'), RED, sliced=20), L('Text', full(), 'NEW', 26, CREAM)], active=False),
    ]
    cell = node('CardListCell', box(0, 0, cw, ch, anchor=(0, 1), pivot=(0, 1)), [], cell_kids)
    wire(cell, 'BackPackCardInfo', ['CardInfo', 'CardTitle', 'CardBigIcon', 'CardBigBtn', 'AffectSmallIcon',
                                    'AffectText', 'Slider', 'BlueSlider', 'CardCantUpgradeIcon', 'CardCanUpgradeIcon',
                                    'FragmentsCountsText', 'CardLevel', 'IsNewFlag', 'Fragmants', 'NotFoundTips',
                                    'LockMask', 'LockText', 'Background1', 'Background2', 'Background3', 'Background4',
                                    'Background5', 'MaxLevel'])
    out.append(screen(cell, 'Card/Prefabs/Cells', alias=False))

    def header(name, y_text):
        return O(name, box(0, 0, 1000, 80, anchor=(0, 1), pivot=(0, 1)), [
            I('Back', full(), ui('tip_header'), sliced=40), L('Text', full(), y_text, 40, CREAM)])

    def grid(name, columns, cell_w, cell_h, spacing=30):
        return node(name, box(0, 0, 1000, cell_h, anchor=(0, 1), pivot=(0, 1)), [
            {'$type': 'FlexibleGridLayout', 'fitType': 4, 'columns': columns, 'cellSize': [cell_w, cell_h],
             'spacing': [spacing, spacing], 'childAlignment': 1, 'autoFitContainer': True, 'autoFitType': 2}])

    def scroll(name, rect, content_h, children, spacing=24):
        return node(name, rect, [image(color='#FFFFFF00'), {'$type': 'ScrollRect', 'content': f'@self/Content',
                                                          'horizontal': False, 'vertical': True},
                                 {'$type': 'RectMask2D'}], [
            node('Content', {'anchorMin': [0.5, 1], 'anchorMax': [0.5, 1], 'pivot': [0.5, 1],
                             'anchoredPosition': [0, 0], 'sizeDelta': [1000, content_h]},
                 [{'$type': 'VerticalLayoutGroup', 'spacing': spacing, 'paddingTop': 20, 'childAlignment': 1}],
                 children)])

    def top_bar(title, extra=()):
        return node('TopBar', top(0, 200), [image(ui('white'), SLATE_DARK, raycast=True)], [
            L('Title', box(0, -40, 700, 100, anchor=(0.5, 1), pivot=(0.5, 1)), title, 64, GOLD)] + list(extra) +
            [close_btn()])

    hud_strip, below_hud = HUD_STRIP, BELOW_HUD
    cardlist = node('CardListView', full(), [image(color=SLATE)], [
        scroll('CardList', below_hud, 3600, [
            header('FoundHeader', 'FOUND'), grid('FoundList', 3, cw, ch),
            grid('NotFoundList', 3, cw, ch),
            header('LockedHeader', 'LOCKED'), grid('LockedList', 3, cw, ch)]),
        scroll('UpgradeCardList', below_hud, 1500, [
            header('UpgradeHeader', 'READY TO UPGRADE'), grid('UpgradeContent', 3, cw, ch)]),
        O('NoCardsBox', box(0, 0, 800, 400), [
            frame('Frame', full(), [L('Text', full(40), 'No card can be upgraded right now.\nFind more cards in chests!',
                                      44, INK, wrap=True)])], active=False),
        top_bar('CARDS', [
            L('FoundTitle', box(40, -60, 200, 80, anchor=(0, 1), pivot=(0, 1)), '0/8', 48, CREAM, align=3),
            node('CardPromptBtn', box(-150, -30, 100, 100, anchor=(1, 1), pivot=(1, 1)),
                 [image(ui('button_secondary'), sliced=36), button()], [L('Text', full(), '?', 60, CREAM)]),
        ]),
        node('AdjustBtn', box(-40, 40, 300, 120, anchor=(1, 0), pivot=(1, 0)),
             [image(ui('button_secondary'), sliced=36), button(),
              {'$type': 'SpriteSwitchButton', 'targetImages': ['AdjustBtn'],
               'activeSprites': [ui('button_secondary')], 'highlightSprites': [ui('button_highlight')],
               'disabledSprites': [ui('button_disabled')]}],
             [L('Text', full(), 'UPGRADABLE', 40, CREAM)]),
        u.currency_bar(hud_strip, green=True, blue=True),
    ])
    wire(cardlist, 'CardListView', ['CommonTopHUD', 'CardPromptBtn', 'CloseBtn', 'AdjustBtn', 'CardList', 'FoundTitle', 'FoundList',
                                    'NotFoundList', 'LockedList', 'UpgradeCardList', 'UpgradeContent', 'NoCardsBox'])
    cardlist['children'][1]['active'] = False
    out.append(screen(cardlist, 'Card/Prefabs'))

    help_view = node('CardFunctionDetailsView', full(), [], [dim(), frame('Frame', box(0, 0, 900, 900), [
        L('Title', top(-40, 100), 'CARDS', 60, INK),
        L('Body', box(0, -40, 780, 600), 'Cards are found in chests and gifts.\n\nEach card raises a bonus of your mine. '
          'Collect its experience and the essence it needs, then upgrade it in its detail to make the bonus '
          'stronger.\n\nSome cards unlock in later mines.', 42, INK, bold=False, wrap=True),
        close_btn()])])
    wire(help_view, 'CardFunctionDetailsView', ['FadeBtn', 'CloseBtn'])
    out.append(screen(help_view, 'Card/Prefabs'))
    for name, title, text in [('CardUnlockedView', 'NEW CARD!', 'A new card joined your collection.'),
                              ('CardUpgradeIntroductionView', 'UPGRADE CARDS', 'Upgrade cards to raise their bonus.')]:
        d = node(name, full(), [], [node('Dim', full(), [image(color=SHADOW + 'B0')]),
                                     frame('Frame', box(0, 0, 860, 560), [L('Title', top(-40, 100), title, 56, INK),
                                                                          L('Body', box(0, -30, 760, 260), text, 42,
                                                                            INK, bold=False, wrap=True)])])
        d['components'].insert(0, {'$type': name})
        out.append(screen(d, 'Card/Prefabs'))

    # card detail
    def state_group(name, title_name, text_name, active=False, extra=()):
        return O(name, box(0, -700, 860, 220, anchor=(0.5, 1), pivot=(0.5, 1)), [
            I('Back', full(), ui('tip_frame'), sliced=48),
            L(title_name, box(0, -20, 800, 70, anchor=(0.5, 1), pivot=(0.5, 1)), '', 36, INK, wrap=True),
            L(text_name, box(0, 30, 800, 90, anchor=(0.5, 0), pivot=(0.5, 0)), '', 52, GREEN)] + list(extra),
            active=active)

    qual_icons = []
    for n, c in [('CardIconBlue', '#A9A3AD'), ('Quality1Text', None), ('CardIconCyan', '#4AA3F0'), ('Quality4Text', None),
                 ('CardIconGreen', GREEN), ('Quality2Text', None), ('CardIconOrange', '#E8A317'), ('Quality5Text', None),
                 ('CardIconPurple', VIOLET), ('Quality6Text', None)]:
        if c:
            qual_icons.append(O(n, full(), [I('Back', full(), ui('white'), c, preserve=False)], active=False))
        else:
            qual_icons.append(L(n, full(), '', 30, CREAM))
    # each quality label sits inside its frame object
    quality = O('Quality', box(0, -560, 360, 60, anchor=(0.5, 1), pivot=(0.5, 1)), [])
    for i in range(0, 10, 2):
        qual_icons[i].setdefault('children', []).append(qual_icons[i + 1])
        quality.setdefault('children', []).append(qual_icons[i])
    fw = 420
    face = O('Face', box(0, -130, fw, 420, anchor=(0.5, 1), pivot=(0.5, 1)), card_face(fw, 420, False))
    detail = node('CardInfoView', full(), [], [dim(), frame('Frame', box(0, -40, 980, 1640), [
        L('HeadTitle', top(-30, 90), '', 54, INK),
        face, quality,
        L('DescText', box(0, -630, 880, 70, anchor=(0.5, 1), pivot=(0.5, 1)), '', 34, INK, bold=False, wrap=True),
        O('LevelFragmants', box(0, -570, 600, 0, anchor=(0.5, 1), pivot=(0.5, 1)), [], active=False),
        O('Progress', box(0, -1000, 700, 56, anchor=(0.5, 1), pivot=(0.5, 1)), [
            bar('LevelSlider', full(), GREEN), bar('BlueSlider', full(), '#4AA3F0'),
            L('FragmentsCountsText', full(), '0/0', 32, CREAM),
            I('CardCantUpgradeIcon', box(-10, 0, 50, 50, anchor=(0, 0.5)), ui('arrow_up_off')),
            I('CardCanUpgradeIcon', box(-10, 0, 50, 50, anchor=(0, 0.5)), ui('arrow_up'))]),
        O('NotFoundTips', box(0, -1000, 700, 56, anchor=(0.5, 1), pivot=(0.5, 1)), [
            I('Back', full(), ui('bar_back'), sliced=22), L('Text', full(), 'NOT FOUND YET', 32, PARCHMENT)],
          active=False),
        O('CardMaxTip', box(0, -1000, 700, 56, anchor=(0.5, 1), pivot=(0.5, 1)), [
            I('Back', full(), ui('bar_back'), GOLD, sliced=22), L('Text', full(), 'MAXIMUM LEVEL', 32, INK)],
          active=False),
        O('LockMask', box(0, -130, fw, 420, anchor=(0.5, 1), pivot=(0.5, 1)), [
            I('Shade', full(), ui('white'), SHADOW + 'C0'), I('Lock', box(0, 40, 140, 140), ui('lock')),
            L('LockChapter', box(0, -110, 380, 60), 'LOCKED', 36, CREAM)], active=False),
        O('NotAutoTitle', box(0, -1070, 860, 60, anchor=(0.5, 1), pivot=(0.5, 1)), [
            L('Text', full(), 'Not used by a mineshaft of this mine', 32, RED)], active=False),
        O('FoundNextLevelDesc', box(0, -700, 860, 220, anchor=(0.5, 1), pivot=(0.5, 1)), [
            I('Back', full(), ui('tip_frame'), sliced=48),
            L('UpgradeTitle', box(0, -20, 800, 70, anchor=(0.5, 1), pivot=(0.5, 1)), '', 36, INK, wrap=True),
            L('FoundUpgradeCurrLevel', box(-200, 30, 300, 90, anchor=(0.5, 0), pivot=(0.5, 0)), '', 52, SLATE),
            I('ArrowImage', box(0, 75, 80, 64, anchor=(0.5, 0), pivot=(0.5, 0.5)), ui('arrow_right')),
            L('FoundUpgradeNextLevel', box(200, 30, 300, 90, anchor=(0.5, 0), pivot=(0.5, 0)), '', 52, GREEN)],
          active=False),
        state_group('NotFoundNextLevelDesc', 'NotFoundNextLevelTitle', 'NotFoundUpgradeText'),
        state_group('LockedNextLevelDesc', 'LockedNextLevelTitle', 'LockedUpgradeText', extra=[
            L('OperateTips', box(0, -10, 800, 40, anchor=(0.5, 0), pivot=(0.5, 0)), 'Unlocks in a later mine', 28,
              INK, bold=False)]),
        L('MaxLevel', box(0, -760, 800, 90, anchor=(0.5, 1), pivot=(0.5, 1)), '', 56, GREEN, active=False),
        node('UpgradeBtn', box(0, 60, 620, 170, anchor=(0.5, 0), pivot=(0.5, 0)),
             [image(ui('button_active'), sliced=36), button()], [
            L('Text', box(0, -14, 600, 60, anchor=(0.5, 1), pivot=(0.5, 1)), 'UPGRADE', 48, CREAM),
            I('CostIcon1', box(-200, 50, 56, 56, anchor=(0.5, 0)), icon('Icon_Card')),
            L('CostText1', box(-100, 50, 120, 56, anchor=(0.5, 0)), '0', 40, WHITE, align=3),
            I('CostIcon2', box(60, 50, 56, 56, anchor=(0.5, 0)), icon('Icon_Elixir_Green')),
            L('CostText2', box(160, 50, 120, 56, anchor=(0.5, 0)), '0', 40, WHITE, align=3)], active=False),
        B('ToStoreBtn', box(0, 60, 620, 150, anchor=(0.5, 0), pivot=(0.5, 0)), 'button_highlight', 'FIND IN STORE',
          color=INK, active=False),
        node('LockedBtn', box(0, 60, 620, 150, anchor=(0.5, 0), pivot=(0.5, 0)),
             [image(ui('button_disabled'), sliced=36), button()],
             [L('LockTip', full(), 'FORESTRY 1', 48, CREAM)], active=False),
        close_btn()]), u.currency_bar(box(0, -40, 1000, 100, anchor=(0.5, 1), pivot=(0.5, 1)), green=True, blue=True)])
    wire(detail, 'CardInfoView', [
        'FadeBtn', 'CardIconBlue', 'CardIconCyan', 'CardIconGreen', 'CardIconOrange', 'CardIconPurple', 'Quality1Text',
        'Quality4Text', 'Quality2Text', 'Quality5Text', 'Quality6Text', 'Background1', 'Background2', 'Background3',
        'Background4', 'Background5', 'CardInfo', 'CardTitle', 'CardBigIcon', 'AffectSmallIcon', 'AffectText',
        'NotFoundTips', 'CardMaxTip', 'LevelFragmants', 'LevelSlider', 'BlueSlider', 'CardCantUpgradeIcon',
        'CardCanUpgradeIcon', 'FragmentsCountsText', 'CardLevel', 'LockMask', 'LockChapter', 'DescText', 'NotAutoTitle',
        'FoundNextLevelDesc', 'UpgradeTitle', 'FoundUpgradeCurrLevel', 'ArrowImage', 'FoundUpgradeNextLevel',
        'MaxLevel', 'NotFoundNextLevelDesc', 'NotFoundNextLevelTitle', 'NotFoundUpgradeText', 'LockedNextLevelDesc',
        'LockedNextLevelTitle', 'LockedUpgradeText', 'OperateTips', 'UpgradeBtn', 'CostIcon1', 'CostText1', 'CostIcon2',
        'CostText2', 'ToStoreBtn', 'LockedBtn', 'LockTip', 'HeadTitle', 'CloseBtn', 'CommonTopHUD'])
    out.append(screen(detail, 'Card/Prefabs'))

    # the missing-resources purchase and its cost cell
    rti = node('RunTimeRewardInfo', box(0, 0, 220, 260, anchor=(0, 1), pivot=(0, 1)), [], [
        I('Back', full(), ui('tip_frame'), sliced=48),
        I('RewardIcon', box(0, -20, 160, 160, anchor=(0.5, 1), pivot=(0.5, 1)), card('CardQuality_1')),
        L('RewardTitle', box(0, 20, 200, 60, anchor=(0.5, 0), pivot=(0.5, 0)), 'x0', 40, INK)])
    wire(rti, 'RunTimeRewardInfo', ['RewardIcon', 'RewardTitle'],
         extra={'QualityIcon': [card(f'CardQuality_{q}') for q in range(1, 7)]})
    out.append(screen(rti, 'Common/Prefabs', alias=False))
    need = node('CardNeedResourceView', full(), [], [dim(), frame('Frame', box(0, 0, 900, 880), [
        L('Title', top(-40, 100), 'MISSING RESOURCES', 56, INK),
        L('Hint', top(-140, 70), 'Buy what the upgrade still needs:', 38, INK, bold=False),
        node('RewardContent', box(0, 40, 760, 280), [{'$type': 'HorizontalLayoutGroup', 'spacing': 40,
                                                      'childAlignment': 4}]),
        node('BuyBtn', box(0, 60, 460, 150, anchor=(0.5, 0), pivot=(0.5, 0)),
             [image(ui('button_active'), sliced=36), button()], [
            I('Gem', box(-90, 0, 80, 80, anchor=(0.5, 0.5)), icon('Icon_3')),
            L('Price', box(40, 0, 200, 90, anchor=(0.5, 0.5)), '0', 56, WHITE, align=3)]),
        close_btn()])])
    wire(need, 'CardNeedResourceView', ['FadeBtn', 'RewardContent', 'BuyBtn', 'Price', 'CloseBtn'])
    out.append(screen(need, 'Card/Prefabs'))

    up_face = O('Face', box(0, -180, fw, 420, anchor=(0.5, 1), pivot=(0.5, 1)), card_face(fw, 420, False))
    upgrade = node('CardUpgradeView', full(), [], [node('Dim', full(), [image(color=SHADOW + 'D0')]),
                                                    I('Rays', box(0, 420, 1000, 1000), ui('light_rays')),
                                                    frame('Frame', box(0, -60, 940, 1320), [
        L('BigName', top(-40, 100), '', 60, INK),
        L('Tips', top(-120, 60), 'CARD UPGRADED!', 40, GREEN),
        up_face,
        L('CurrentLevel', box(0, -640, 800, 70, anchor=(0.5, 1), pivot=(0.5, 1)), '', 44, INK),
        O('Progress', box(0, -730, 640, 56, anchor=(0.5, 1), pivot=(0.5, 1)), [
            bar('Slider', full(), GREEN), bar('BlueSlider', full(), '#4AA3F0'),
            L('FragmentsCountsText', full(), '0/0', 32, CREAM),
            I('CardCantUpgradeIcon', box(-10, 0, 50, 50, anchor=(0, 0.5)), ui('arrow_up_off')),
            I('CardCanUpgradeIcon', box(-10, 0, 50, 50, anchor=(0, 0.5)), ui('arrow_up')),
            O('MaxLevel', full(), [I('Back', full(), ui('bar_back'), GOLD, sliced=22),
                                   L('Text', full(), 'MAXIMUM LEVEL', 32, INK)], active=False)]),
        L('PropertyDesc', box(0, -820, 800, 60, anchor=(0.5, 1), pivot=(0.5, 1)), 'BONUS', 40, INK),
        L('CurrentProperty', box(-200, -900, 320, 90, anchor=(0.5, 1), pivot=(0.5, 1)), '', 56, SLATE),
        I('Arrow', box(0, -915, 80, 64, anchor=(0.5, 1), pivot=(0.5, 1)), ui('arrow_right')),
        L('NextProperty', box(200, -900, 320, 90, anchor=(0.5, 1), pivot=(0.5, 1)), '', 56, GREEN),
        B('CloseBtn', box(0, 60, 440, 140, anchor=(0.5, 0), pivot=(0.5, 0)), 'button_active', 'GREAT!')])])
    wire(upgrade, 'CardUpgradeView', ['Background1', 'Background2', 'Background3', 'Background4', 'Background5',
                                      'CardInfo', 'CardTitle', 'CardBigIcon', 'AffectSmallIcon', 'AffectText', 'Tips',
                                      'MaxLevel', 'Slider', 'BlueSlider', 'CardCantUpgradeIcon', 'CardCanUpgradeIcon',
                                      'FragmentsCountsText', 'CardLevel', 'BigName', 'CurrentLevel', 'PropertyDesc',
                                      'CurrentProperty', 'NextProperty', 'CloseBtn'])
    out.append(screen(upgrade, 'Card/Prefabs'))
    H = (L, I, O, B, close_btn, frame, dim, bar, wire, screen, header, grid, scroll, top_bar, card_face, find)
    return out + build_shop(u, H) + build_more(u, H)


def build_shop(u, h):
    (L, I, O, B, close_btn, frame, dim, bar, wire, screen, header, grid, scroll, top_bar, card_face, find) = h
    INK, SLATE_DARK, SLATE, CREAM, PARCHMENT, GOLD, WHITE, SHADOW = (
        u.INK, u.SLATE_DARK, u.SLATE, u.CREAM, u.PARCHMENT, u.GOLD, u.WHITE, u.SHADOW)
    GREEN, RED, VIOLET = '#58C35A', '#E8505B', '#A66EF0'
    ui, icon, node, box, full, image, label, button = u.ui, u.icon, u.node, u.box, u.full, u.image, u.label, u.button
    top = u.top_stretch
    out = []

    def price_row(name, rect, currency='Icon_3', price='0', size=44, color=WHITE, icon_name='CurrencyIcon'):
        return O(name, rect, [I(icon_name, box(-70, 0, 64, 64, anchor=(0.5, 0.5)), icon(currency)),
                              L('Price', box(40, 0, 180, 64, anchor=(0.5, 0.5)), price, size, color, align=3)])

    # --- common contents cells ---
    cri = node('ChestRewardIcon', box(0, 0, 200, 220, anchor=(0, 1), pivot=(0, 1)), [], [
        I('Back', full(), ui('tip_frame'), sliced=48),
        I('Icon', box(0, -16, 140, 140, anchor=(0.5, 1), pivot=(0.5, 1)), icon('Icon_Item')),
        L('Value', box(0, 14, 190, 56, anchor=(0.5, 0), pivot=(0.5, 0)), '1', 38, INK)])
    wire(cri, 'CommonChestRewardIcon', ['Icon', 'Value'])
    out.append(screen(cri, 'Common/Prefabs', alias=False))
    qcols = ['#A9A3AD', '#58C35A', '#4AA3F0', '#A66EF0', '#E8A317', '#E8505B']
    iab = node('IconAttributeBox', box(0, 0, 200, 220, anchor=(0, 1), pivot=(0, 1)), [], [
        I('Quality', full(), ui('tip_frame'), sliced=48),
        I('Icon', box(0, -16, 140, 140, anchor=(0.5, 1), pivot=(0.5, 1)), icon('Icon_Elixir_Green')),
        L('Value', box(0, 14, 190, 56, anchor=(0.5, 0), pivot=(0.5, 0)), 'x1', 38, INK)])
    wire(iab, 'CommonIconAttributeBox', ['Icon', 'Quality', 'Value'], extra={
        'QualityIcon': [icon(n) for n in ('Icon_Elixir_Green', 'Icon_Elixir_Blue', 'Icon_Item', 'Icon_Relic',
                                          'Icon_Essence', 'Icon_Relic')],
        'QualityTexts': [ui('tip_frame')] * 6})
    out.append(screen(iab, 'Common/Prefabs', alias=False))

    def contents(y_rewards=-300, y_guarantee=-640):
        return [L('RewardsTitle', box(0, y_rewards + 70, 800, 60, anchor=(0.5, 1), pivot=(0.5, 1)), 'MAY CONTAIN', 36,
                  INK),
                node('RewardContent', box(0, y_rewards, 820, 220, anchor=(0.5, 1), pivot=(0.5, 1)),
                     [{'$type': 'HorizontalLayoutGroup', 'spacing': 30, 'childAlignment': 4}]),
                node('GuaranteeContent', box(0, y_guarantee, 820, 250, anchor=(0.5, 1), pivot=(0.5, 1)),
                     [{'$type': 'HorizontalLayoutGroup', 'spacing': 30, 'childAlignment': 4}], [
                    ]),
                L('GuaranteeTitle', box(0, y_guarantee + 70, 800, 60, anchor=(0.5, 1), pivot=(0.5, 1)), 'GUARANTEED',
                  36, INK)]

    def chest_dialog(name, kids, h=1160):
        return node(name, full(), [], [dim(), frame('Frame', box(0, 0, 920, h), [
            L('GoodsTitle', top(-40, 100), '', 60, INK),
            I('ChestIcon', box(0, -140, 160, 160, anchor=(0.5, 1), pivot=(0.5, 1)), icon('Icon_Chest')),
            L('BuildTitle', box(0, -300, 800, 50, anchor=(0.5, 1), pivot=(0.5, 1)), '', 30, INK, bold=False)]
            + contents(-400, -720) + kids + [close_btn()])])

    buy = chest_dialog('ChestInformationBuyView', [
        node('GetBtn', box(0, 60, 460, 150, anchor=(0.5, 0), pivot=(0.5, 0)),
             [image(ui('button_active'), sliced=36), button()],
             [I('CurrencyIcon', box(-90, 0, 80, 80, anchor=(0.5, 0.5)), icon('Icon_3')),
              L('Price', box(40, 0, 200, 90, anchor=(0.5, 0.5)), '0', 56, WHITE, align=3)])])
    wire(buy, 'ChestInformationBuyView', ['FadeBtn', 'GoodsTitle', 'RewardContent', 'GuaranteeContent', 'GetBtn',
                                          'CurrencyIcon', 'Price', 'BuildTitle', 'CloseBtn'])
    out.append(screen(buy, 'Shop/Prefabs'))

    def state_box(name, btn_name, sprite, text, active=False, color=CREAM):
        return O(name, box(0, 60, 520, 150, anchor=(0.5, 0), pivot=(0.5, 0)),
                 [B(btn_name, full(), sprite, text, color=color)], active=active)

    free = chest_dialog('FreeChestView', [
        L('RemainCountTitle', box(0, 240, 600, 60, anchor=(0.5, 0), pivot=(0.5, 0)), 'AVAILABLE:0', 40, INK),
        L('NextTimeTitle', box(0, 300, 600, 50, anchor=(0.5, 0), pivot=(0.5, 0)), '', 30, INK, bold=False),
        L('CostTxt', box(0, 350, 10, 10, anchor=(0.5, 0), pivot=(0.5, 0)), '', 10, INK, active=False),
        state_box('OpenBox', 'OpenBtn', 'button_active', 'OPEN FREE'),
        state_box('AdsOpenBox', 'AdsOpenBtn', 'button_highlight', 'WATCH AD TO OPEN', color=INK),
        state_box('NoAdsOpenBox', 'NoAdsOpenBtn', 'button_active', 'OPEN'),
        state_box('WaitContent', 'WaitBtn', 'button_disabled', 'COME BACK LATER'),
        state_box('PleaseWaitContent', 'PleaseWaitBtn', 'button_disabled', 'NO AD YET'),
        node('OpenAdFreeCardBtn', box(0, 0, 10, 10), [image(color='#FFFFFF00'), button()], active=False)], h=1260)
    wire(free, 'FreeChestView', ['FadeBtn', 'GoodsTitle', 'RewardContent', 'GuaranteeContent', 'RemainCountTitle',
                                 'NextTimeTitle', 'OpenBox', 'OpenBtn', 'CostTxt', 'AdsOpenBox', 'AdsOpenBtn',
                                 'NoAdsOpenBox', 'NoAdsOpenBtn', 'WaitContent', 'WaitBtn', 'PleaseWaitContent',
                                 'PleaseWaitBtn', 'BuildTitle', 'CloseBtn', 'OpenAdFreeCardBtn'])
    out.append(screen(free, 'Shop/Prefabs'))
    info = chest_dialog('ShopChestInformationView', [
        L('LockTips', box(0, 80, 800, 80, anchor=(0.5, 0), pivot=(0.5, 0)), 'Comes with the level gift', 38, INK,
          bold=False)], h=1080)
    wire(info, 'ShopChestInformationView', ['FadeBtn', 'GoodsTitle', 'RewardContent', 'GuaranteeContent', 'LockTips',
                                            'BuildTitle', 'CloseBtn'])
    out.append(screen(info, 'Shop/Prefabs'))

    # --- store section cells ---
    CELL = 'Shop/Prefabs/Cell'
    sw, sh = 310, 420

    def cell_frame(name, kids, w=sw, hgt=sh, btn=None):
        base = [I('Back', full(), ui('tip_frame'), sliced=48)]
        if btn:
            base = [node(btn, full(), [image(ui('tip_frame'), sliced=48), button()])]
        return node(name, box(0, 0, w, hgt, anchor=(0, 1), pivot=(0, 1)), [], base + kids)

    chest = cell_frame('ShopChestCell', [
        L('GoodsTitle', box(0, -16, 290, 56, anchor=(0.5, 1), pivot=(0.5, 1)), '', 34, INK),
        I('GoodsIcon', box(0, -80, 190, 190, anchor=(0.5, 1), pivot=(0.5, 1)), icon('Chest_Wood')),
        O('ChestTimer', box(0, -270, 280, 44, anchor=(0.5, 1), pivot=(0.5, 1)), [
            I('Back', full(), ui('bar_back'), sliced=22), L('countdownTxt', full(), '', 28, CREAM)],
          comps=[{'$type': 'ShopChestTimer', 'countdownTxt': '@self/countdownTxt', 'LoopInterval': 1}], active=False),
        O('BuyBox', box(0, 20, 260, 90, anchor=(0.5, 0), pivot=(0.5, 0)), [
            I('Back', full(), ui('button_active'), sliced=36),
            I('CurrencyIcon', box(-60, 0, 60, 60, anchor=(0.5, 0.5)), icon('Icon_3')),
            L('Price', box(30, 0, 140, 60, anchor=(0.5, 0.5)), '0', 44, WHITE, align=3)], active=False),
        L('FreeText', box(0, 20, 260, 90, anchor=(0.5, 0), pivot=(0.5, 0)), 'FREE', 52, '#3E9B46'),
        L('WaitText', box(0, 20, 280, 90, anchor=(0.5, 0), pivot=(0.5, 0)), 'COME BACK LATER', 30, '#7D7782',
          active=False),
        O('AdvertiseBtn', box(0, 20, 260, 90, anchor=(0.5, 0), pivot=(0.5, 0)), [
            I('Back', full(), ui('button_highlight'), sliced=36), L('Text', full(), 'WATCH AD', 38, INK)], active=False),
        O('AdsFreeBtn', box(0, 20, 260, 90, anchor=(0.5, 0), pivot=(0.5, 0)), [
            I('Back', full(), ui('button_active'), sliced=36), L('Text', full(), 'OPEN', 42, CREAM)], active=False),
        O('WaitBtn', box(0, 20, 260, 90, anchor=(0.5, 0), pivot=(0.5, 0)), [
            I('Back', full(), ui('button_disabled'), sliced=36), L('Text', full(), 'NO AD YET', 34, CREAM)],
          active=False)], btn='CardBtn')
    wire(chest, 'ShopChestCell', ['GoodsTitle', 'GoodsIcon', 'FreeText', 'WaitText', 'CurrencyIcon', 'Price',
                                  'ChestTimer', 'AdvertiseBtn', 'AdsFreeBtn', 'WaitBtn', 'CardBtn', 'BuyBox'])
    out.append(screen(chest, CELL, alias=False))

    def goods_cell(name, kids, fields, type_name):
        c = cell_frame(name, [
            L('GoodsTitle', box(0, -16, 290, 56, anchor=(0.5, 1), pivot=(0.5, 1)), '', 32, INK),
            I('GoodsIcon', box(0, -76, 170, 170, anchor=(0.5, 1), pivot=(0.5, 1)), icon('Icon_3'))] + kids)
        wire(c, type_name, fields)
        return c

    buy_btn = node('BuyBtn', box(0, 20, 260, 90, anchor=(0.5, 0), pivot=(0.5, 0)),
                   [image(ui('button_active'), sliced=36), button()], [
        I('CurrencyIcon', box(-60, 0, 60, 60, anchor=(0.5, 0.5)), icon('Icon_3')),
        L('Price', box(30, 0, 140, 60, anchor=(0.5, 0.5)), '0', 44, WHITE, align=3)])
    ts = cell_frame('ShopTimeSkipCell', [
        L('GoodsTitle', box(0, -16, 290, 56, anchor=(0.5, 1), pivot=(0.5, 1)), '', 32, INK),
        I('BuyBg', box(0, -76, 190, 190, anchor=(0.5, 1), pivot=(0.5, 1)), ui('badge'), '#FFF1A8', sliced=20),
        I('UseBg', box(0, -76, 190, 190, anchor=(0.5, 1), pivot=(0.5, 1)), ui('badge'), '#8FE07E', sliced=20,
          active=False),
        I('GoodsIcon', box(0, -86, 170, 170, anchor=(0.5, 1), pivot=(0.5, 1)), icon('Goods_TimeSkip_1')),
        L('SkipTime', box(0, 120, 200, 60, anchor=(0.5, 0), pivot=(0.5, 0)), '1h', 48, INK),
        O('RemainBox', box(0, -230, 200, 44, anchor=(0.5, 1), pivot=(0.5, 1)), [
            I('Back', full(), ui('badge'), GREEN, sliced=20), L('RemainTitle', full(), '', 28, CREAM)], active=False),
        O('BuyedBox', box(0, 120, 10, 10, anchor=(0.5, 0), pivot=(0.5, 0)), []),
        O('BuyBox', box(0, 20, 260, 90, anchor=(0.5, 0), pivot=(0.5, 0)), [copy.deepcopy(buy_btn)]),
        L('UsedText', box(0, 180, 260, 40, anchor=(0.5, 0), pivot=(0.5, 0)), 'TAP TO USE', 28, '#3E9B46',
          active=False)])
    wire(ts, 'ShopTimeSkipCell', ['GoodsTitle', 'GoodsIcon', 'SkipTime', 'BuyBox', 'UsedText', 'BuyBtn',
                                  'CurrencyIcon', 'Price', 'RemainTitle', 'RemainBox', 'BuyedBox', 'UseBg', 'BuyBg'])
    out.append(screen(ts, CELL, alias=False))

    ess = goods_cell('ShopEssenceCell', [
        L('GoodsCount', box(0, 120, 260, 60, anchor=(0.5, 0), pivot=(0.5, 0)), '0', 44, '#B87413'),
        copy.deepcopy(buy_btn)],
        ['GoodsTitle', 'GoodsIcon', 'GoodsCount', 'BuyBtn', 'CurrencyIcon', 'Price'], 'ShopEssenceCell')
    out.append(screen(ess, CELL, alias=False))

    gems = cell_frame('ShopGemsCell', [
        L('GoodsTitle', box(0, -16, 290, 56, anchor=(0.5, 1), pivot=(0.5, 1)), '', 32, INK),
        O('DiscountBox', box(0, -16, 290, 56, anchor=(0.5, 1), pivot=(0.5, 1)), [
            L('DiscountTitle', full(), '', 30, INK),
            O('DiscountIcon', box(10, 30, 110, 56, anchor=(1, 0), pivot=(1, 0)), [
                I('Back', full(), ui('badge'), RED, sliced=20), L('DiscountPercent', full(), '', 32, CREAM)])],
          active=False),
        I('GoodsIcon', box(0, -76, 170, 170, anchor=(0.5, 1), pivot=(0.5, 1)), icon('Goods_Gems_1')),
        L('OriginalCount', box(0, 120, 260, 60, anchor=(0.5, 0), pivot=(0.5, 0)), '0', 46, '#2E98C7'),
        O('DiscountContent', box(0, 120, 280, 60, anchor=(0.5, 0), pivot=(0.5, 0)), [
            L('DiscountBeforeCount', box(-70, 0, 120, 60, anchor=(0.5, 0.5)), '0', 36, '#7D7782'),
            L('Arrow', box(0, 0, 40, 60, anchor=(0.5, 0.5)), '>', 36, INK),
            L('DiscountAfterCount', box(80, 0, 140, 60, anchor=(0.5, 0.5)), '0', 46, '#2E98C7')], active=False),
        O('RemainBox', box(0, 200, 200, 40, anchor=(0.5, 0), pivot=(0.5, 0)), [L('RemainTitle', full(), '', 26, INK)],
          active=False),
        node('BuyBtn', box(0, 20, 260, 90, anchor=(0.5, 0), pivot=(0.5, 0)),
             [image(ui('button_highlight'), sliced=36), button()], [L('Price', full(), '', 44, INK)])])
    wire(gems, 'ShopGemsCell', ['GoodsTitle', 'DiscountBox', 'DiscountTitle', 'DiscountIcon', 'DiscountPercent',
                                'GoodsIcon', 'OriginalCount', 'DiscountContent', 'DiscountBeforeCount',
                                'DiscountAfterCount', 'BuyBtn', 'RemainTitle', 'RemainBox', 'Price'])
    out.append(screen(gems, CELL, alias=False))
    return out


def build_more(u, h):
    (L, I, O, B, close_btn, frame, dim, bar, wire, screen, header, grid, scroll, top_bar, card_face, find) = h
    INK, SLATE_DARK, SLATE, CREAM, PARCHMENT, GOLD, WHITE, SHADOW = (
        u.INK, u.SLATE_DARK, u.SLATE, u.CREAM, u.PARCHMENT, u.GOLD, u.WHITE, u.SHADOW)
    GREEN, RED, VIOLET = '#58C35A', '#E8505B', '#A66EF0'
    ui, icon, node, box, full, image, label, button = u.ui, u.icon, u.node, u.box, u.full, u.image, u.label, u.button
    top = u.top_stretch
    CELL = 'Shop/Prefabs/Cell'
    out = []

    # --- special-offer cells (1000 x 300) ---
    def offer(name, art, title, desc, kids, fields, colour='#3D3347', btn_text=None):
        c = node(name, box(0, 0, 1000, 300, anchor=(0, 1), pivot=(0, 1)), [], [
            I('Back', full(), ui('white'), colour),
            I('Frame', full(), ui('tip_frame'), '#FFFFFF40', sliced=48),
            I('Art', box(40, 0, 220, 220, anchor=(0, 0.5), pivot=(0, 0.5)), icon(art)),
            L('Heading', box(290, -30, 460, 70, anchor=(0, 1), pivot=(0, 1)), title, 46, GOLD, align=3),
            L('Desc', box(290, -100, 460, 120, anchor=(0, 1), pivot=(0, 1)), desc, 32, CREAM, bold=False, align=0,
              wrap=True),
            node('BuyBtn', box(-30, 30, 200, 110, anchor=(1, 0), pivot=(1, 0)),
                 [image(ui('button_highlight'), sliced=36), button()], [L('Price', full(), '', 44, INK)])] + kids)
        wire(c, name, fields)
        return screen(c, CELL, alias=False)

    out.append(offer('AdFreeCardCell', 'Goods_AdFree', '', '', [
        L('GoodsTitle', box(290, -30, 460, 70, anchor=(0, 1), pivot=(0, 1)), '', 46, GOLD, align=3),
        L('DiscountTitle', box(290, -100, 460, 60, anchor=(0, 1), pivot=(0, 1)), '', 36, CREAM, align=3),
        L('LimitTimes', box(290, 30, 300, 50, anchor=(0, 0), pivot=(0, 0)), '', 30, PARCHMENT, align=3)],
        ['BuyBtn', 'LimitTimes', 'DiscountTitle', 'GoodsTitle', 'Price']))
    desc_btn = lambda: node('DescOpenBtn', box(-30, -30, 90, 90, anchor=(1, 1), pivot=(1, 1)),
                            [image(ui('button_secondary'), sliced=36), button()], [L('Text', full(), '?', 50, CREAM)])
    out.append(offer('DualIncomeCell', 'Goods_DoubleProfit', 'DOUBLE PROFIT', 'Every coin your mine makes, twice. '
                     'For all mines, for good.', [desc_btn()], ['BuyBtn', 'DescOpenBtn', 'Price'], '#2B6FBF'))
    out.append(offer('GemGiftCell', 'Goods_Gems_3', 'GEM GIFT', 'A pile of gems right now.', [desc_btn()],
                     ['BuyBtn', 'DescOpenBtn', 'Price'], '#2E98C7'))
    out.append(offer('PiggyBankCell', 'Goods_PiggyBank', 'PIGGY BANK', 'Gems pile up as you play. Break it open '
                     'to keep them.', [desc_btn()], ['BuyBtn', 'DescOpenBtn', 'Price'], '#D9608F'))

    def slots(n, y=30, x0=290, step=120):
        kids = []
        for i in range(1, n + 1):
            kids.append(I(f'RewardIcon{i}', box(x0 + (i - 1) * step, y + 40, 80, 80, anchor=(0, 0), pivot=(0, 0)),
                          icon('Icon_3')))
            kids.append(L(f'RewardCount{i}', box(x0 + (i - 1) * step, y, 110, 40, anchor=(0, 0), pivot=(0, 0)), '',
                          30, CREAM, align=3))
        return kids

    gift_common = [
        L('GoodsTitle', box(290, -24, 460, 60, anchor=(0, 1), pivot=(0, 1)), '', 44, GOLD, align=3),
        L('LimitTimes', box(290, -84, 300, 44, anchor=(0, 1), pivot=(0, 1)), '', 30, PARCHMENT, align=3),
        O('Discount', box(20, -20, 130, 64, anchor=(0, 1), pivot=(0, 1)), [
            I('Back', full(), ui('badge'), RED, sliced=20), L('DiscountTitle', full(), '', 36, CREAM)]),
        node('ChestBtn', box(40, 0, 220, 220, anchor=(0, 0.5), pivot=(0, 0.5)), [image(color='#FFFFFF00'), button()])]
    lg = offer('LevelGiftCell', 'Goods_LevelGift', '', '', copy.deepcopy(gift_common) + slots(3),
               ['BuyBtn', 'LimitTimes', 'RewardIcon1', 'RewardCount1', 'RewardIcon2', 'RewardCount2', 'RewardIcon3',
                'RewardCount3', 'DiscountTitle', 'GoodsTitle', 'ChestBtn', 'Price'], '#6F43B8')
    out.append(lg)
    mini = node('CardInfo', box(-290, 0, 150, 220, anchor=(1, 0.5), pivot=(1, 0.5)), [], [
        O('CardInfoFace', full(), [
            node(f'Background{i + 1}', full(), [image(ui('white'), c, raycast=False)], active=(i == 0))
            for i, c in enumerate(['#A9A3AD', '#58C35A', '#4AA3F0', '#E8A317', '#A66EF0'])] + [
            I('Inner', full(6), ui('white'), SLATE_DARK + 'E0'),
            I('CardBigIcon', box(0, -8, 130, 130, anchor=(0.5, 1), pivot=(0.5, 1)),
              'Assets/MorvaneAssets/Packages/Arts/Atlas/CardsAtlas.png/Card_01'),
            L('CardTitle', box(0, 44, 146, 30, anchor=(0.5, 0), pivot=(0.5, 0)), '', 20, CREAM),
            I('AffectSmallIcon', box(4, -4, 30, 30, anchor=(0, 1), pivot=(0, 1)),
              'Assets/MorvaneAssets/Packages/Arts/Atlas/CardsAtlas.png/Tag_Profit'),
            L('AffectText', box(-4, -4, 100, 24, anchor=(1, 1), pivot=(1, 1)), '', 16, GOLD, align=5),
            L('CardLevel', box(0, 20, 146, 24, anchor=(0.5, 0), pivot=(0.5, 0)), '', 18, PARCHMENT),
            O('FindContent', box(0, 2, 140, 20, anchor=(0.5, 0), pivot=(0.5, 0)), [
                node('Slider', full(), [image(ui('bar_back'), sliced=10, raycast=False),
                                        {'$type': 'ProgressBar', 'fillImage': '@self/Fill', 'rectTransform': '@self'}], [
                    node('Fill', full(2), [{'$type': 'Image', 'sprite': ui('bar_fill'), 'color': GREEN, 'type': 3,
                                            'fillMethod': 0, 'fillAmount': 0, 'raycastTarget': False}])]),
                L('FragmentsCountsText', full(), '', 16, CREAM),
                I('CardCantUpgradeIcon', box(0, 0, 18, 18, anchor=(0, 0.5)), ui('arrow_up_off')),
                I('CardCanUpgradeIcon', box(0, 0, 18, 18, anchor=(0, 0.5)), ui('arrow_up'))], active=False)])])
    wire(mini, 'BaseCardInfo', ['CardInfo', 'CardTitle', 'CardBigIcon', 'AffectSmallIcon', 'AffectText', 'Slider',
                                'CardCantUpgradeIcon', 'CardCanUpgradeIcon', 'FragmentsCountsText', 'CardLevel',
                                'FindContent', 'Background1', 'Background2', 'Background3', 'Background4',
                                'Background5'], paths={'CardInfo': 'CardInfoFace'})
    for k, v in mini['components'][0].items():  # paths of the offer cell's document, where this is "CardInfo"
        if k != '$type':
            mini['components'][0][k] = 'CardInfo/' + v
    cardbtn = node('CardBtn', box(-290, 0, 150, 220, anchor=(1, 0.5), pivot=(1, 0.5)),
                   [image(color='#FFFFFF00'), button()])
    out.append(offer('LevelGiftCardCell', 'Goods_LevelGift', '', '', copy.deepcopy(gift_common) + slots(2) + [mini, cardbtn],
                     ['BuyBtn', 'LimitTimes', 'RewardIcon1', 'RewardCount1', 'RewardIcon2', 'RewardCount2',
                      'DiscountTitle', 'GoodsTitle', 'ChestBtn', 'CardBtn', 'CardInfo', 'Price'], '#6F43B8'))

    # --- the store ---
    sec = lambda n, t: O(n, box(0, 0, 1000, 80, anchor=(0, 1), pivot=(0, 1)), [
        I('Back', full(), ui('tip_header'), sliced=40), L(n.replace('Box', ''), full(), t, 40, CREAM)])
    offers = node('SpecialOfferList', box(0, 0, 1000, 1290, anchor=(0, 1), pivot=(0, 1)),
                  [{'$type': 'VerticalLayoutGroup', 'spacing': 30, 'childAlignment': 1}])
    shop = node('ShopListView', full(), [image(color=SLATE)], [
        scroll('Scroll', BELOW_HUD, 4200, [
            O('SubtitleBox', box(0, 0, 1000, 80, anchor=(0, 1), pivot=(0, 1)), [
                I('Back', full(), ui('tip_header'), sliced=40), L('SpecialOfferTitle', full(), 'SPECIAL OFFERS', 40,
                                                                  CREAM)]),
            offers,
            sec('ChestTitleBox', 'CHESTS'), grid('ChestList', 3, 310, 420, 35),
            sec('TimeSkipTitleBox', 'TIME SKIPS'), grid('TimeSkipList', 3, 310, 420, 35),
            sec('EssenceTitleBox', 'GOLD'), grid('EssenceList', 3, 310, 420, 35),
            sec('GemsTitleBox', 'GEMS'), grid('GemsList', 3, 310, 420, 35)]),
        top_bar('STORE'),
        u.currency_bar(HUD_STRIP, gems_to_store=False)])  # no shortcut to the store from the store itself
    wire(shop, 'ShopListView', ['CommonTopHUD', 'CloseBtn', 'SubtitleBox', 'SpecialOfferTitle', 'SpecialOfferList', 'ChestTitleBox',
                                'ChestTitle', 'ChestList', 'TimeSkipTitleBox', 'TimeSkipTitle', 'TimeSkipList',
                                'EssenceTitleBox', 'EssenceTitle', 'EssenceList', 'GemsTitleBox', 'GemsTitle',
                                'GemsList'])
    out.append(screen(shop, 'Shop/Prefabs'))

    # --- offer popups ---
    def popup(name, colour, kids, fields, h=1200):
        d = node(name, full(), [], [dim(), node('Frame', box(0, 0, 920, h), [image(ui('panel_frame'), sliced=48)], [
            I('Band', top(-30, 300), ui('white'), colour),
            I('Rays', box(0, -180, 520, 520, anchor=(0.5, 1), pivot=(0.5, 0.5)), ui('light_rays'))] + kids + [
            B('LaterBtn', box(0, 40, 360, 110, anchor=(0.5, 0), pivot=(0.5, 0)), 'button_secondary', 'LATER', 42)])])
        wire(d, name, ['FadeBtn', 'LaterBtn'] + fields)
        return screen(d, 'Shop/Prefabs')

    out.append(popup('SkipAdSlotView', '#2B6FBF', [
        I('Art', box(0, -180, 260, 260, anchor=(0.5, 1), pivot=(0.5, 0.5)), icon('Goods_AdFree')),
        L('Title', box(0, -360, 840, 80, anchor=(0.5, 1), pivot=(0.5, 1)), 'NO MORE ADS', 60, INK),
        O('ForAllMinesBox', box(0, -450, 840, 200, anchor=(0.5, 1), pivot=(0.5, 1)), [
            L('Text', full(), 'Every reward that asks for an ad is yours at once, in every mine, for good.', 40, INK,
              bold=False, wrap=True)]),
        node('OriginelBuyBtn', box(0, 190, 480, 150, anchor=(0.5, 0), pivot=(0.5, 0)),
             [image(ui('button_highlight'), sliced=36), button()], [L('OriginelPrice', full(), '', 56, INK)]),
        O('FinalOfferBox', box(0, 0, 10, 10), [
            node('BuyBtn', full(), [image(color='#FFFFFF00'), button()]), L('Price', full(), '', 10, INK),
            L('Price1', full(), '', 10, INK)],
          active=False)],
        ['ForAllMinesBox', 'OriginelBuyBtn', 'OriginelPrice', 'FinalOfferBox', 'BuyBtn', 'Price', 'Price1']))
    out.append(popup('DoubleIncomeAdView', '#2E98C7', [
        I('RewardIcon', box(0, -180, 260, 260, anchor=(0.5, 1), pivot=(0.5, 0.5)), icon('Goods_DoubleProfit')),
        L('RewardCount', box(100, -260, 120, 60, anchor=(0.5, 1), pivot=(0.5, 1)), '', 44, INK),
        L('GoodsTitle', box(0, -360, 840, 80, anchor=(0.5, 1), pivot=(0.5, 1)), '', 60, INK),
        L('DiscountTitle', box(0, -450, 840, 70, anchor=(0.5, 1), pivot=(0.5, 1)), '', 48, '#B87413'),
        L('RemainTitle', box(0, -530, 840, 140, anchor=(0.5, 1), pivot=(0.5, 1)),
          'Every coin your mine makes, twice, for good.', 40, INK, bold=False, wrap=True),
        node('BuyBtn', box(0, 190, 480, 150, anchor=(0.5, 0), pivot=(0.5, 0)),
             [image(ui('button_highlight'), sliced=36), button()], [L('Price', full(), '', 56, INK)])],
        ['GoodsTitle', 'RewardCount', 'RewardIcon', 'BuyBtn', 'Price', 'RemainTitle', 'DiscountTitle']))
    def embedded(cell, at):
        # the cell's references are paths of its own document: below `at` once it is part of a screen
        c = copy.deepcopy(cell)
        c['name'] = 'LevelGiftCell'
        for k, v in c['components'][0].items():
            if k != '$type' and isinstance(v, str):
                c['components'][0][k] = at + '/' + v
        return c

    lg_cell = embedded(lg['doc'], 'Frame/LevelGiftCell')
    lg_cell['rectTransform'] = box(0, -420, 860, 300, anchor=(0.5, 1), pivot=(0.5, 1))
    lg_pop = popup('LevelGiftAdView', '#6F43B8', [
        L('Title', box(0, -80, 840, 100, anchor=(0.5, 1), pivot=(0.5, 1)), 'LEVEL GIFT', 72, CREAM),
        L('RemainTime', box(0, -220, 840, 70, anchor=(0.5, 1), pivot=(0.5, 1)), '', 44, GOLD),
        L('LimitTimes', box(0, -320, 840, 60, anchor=(0.5, 1), pivot=(0.5, 1)), '', 40, INK),
        node('Timer', box(0, 0, 1, 1), [{'$type': 'SimpleUITimer', 'LoopInterval': 1}]),
        lg_cell], ['LevelGiftCell', 'Timer', 'RemainTime', 'LimitTimes'], h=1000)
    out.append(lg_pop)
    lgc_cell = embedded(lg['doc'], 'Frame/LevelGiftCell')
    lgc_cell['rectTransform'] = box(0, -360, 860, 300, anchor=(0.5, 1), pivot=(0.5, 1))
    out.append(popup('LevelGiftCardAdView', '#6F43B8', [
        L('Title', box(0, -80, 840, 100, anchor=(0.5, 1), pivot=(0.5, 1)), 'SPECIAL GIFT', 72, CREAM),
        lgc_cell,
        B('BuyBtn', box(0, 190, 480, 150, anchor=(0.5, 0), pivot=(0.5, 0)), 'button_highlight', 'GET IT', 56, INK)],
        ['LevelGiftCell', 'BuyBtn'], h=1000))

    # --- quick buys ---
    def quick(name, kids, fields, h=1000):
        d = node(name, full(), [], [dim(), frame('Frame', box(0, 0, 860, h), [
            L('GoodsTitle', top(-40, 100), '', 56, INK),
            I('GoodsIcon', box(0, -160, 260, 260, anchor=(0.5, 1), pivot=(0.5, 1)), icon('Icon_3')),
            L('GoodsCount', box(0, -440, 600, 80, anchor=(0.5, 1), pivot=(0.5, 1)), '', 56, '#B87413')] + kids +
            [close_btn()])])
        wire(d, name, ['FadeBtn', 'GoodsTitle', 'GoodsIcon', 'GoodsCount'] + fields + ['CloseBtn'])
        return screen(d, 'Shop/Prefabs')

    def get_btn(name='GetBtn', y=60):
        return node(name, box(0, y, 460, 150, anchor=(0.5, 0), pivot=(0.5, 0)),
                    [image(ui('button_active'), sliced=36), button()], [
            I('CurrencyIcon', box(-90, 0, 80, 80, anchor=(0.5, 0.5)), icon('Icon_3')),
            L('Price', box(40, 0, 200, 90, anchor=(0.5, 0.5)), '0', 56, WHITE, align=3)])

    out.append(quick('EssenceBuyView', [get_btn()], ['GetBtn', 'CurrencyIcon', 'Price']))
    out.append(quick('ShortTimeBuyView', [
        O('GetBox', box(0, 0, 860, 300, anchor=(0.5, 0), pivot=(0.5, 0)), [get_btn()]),
        O('ApplyBox', box(0, 0, 860, 300, anchor=(0.5, 0), pivot=(0.5, 0)), [
            B('ApplyBtn', box(0, 60, 460, 150, anchor=(0.5, 0), pivot=(0.5, 0)), 'button_active', 'USE NOW', 52)],
          active=False),
        O('AvailableBox', box(0, -540, 400, 60, anchor=(0.5, 1), pivot=(0.5, 1)), [
            I('Back', full(), ui('badge'), GREEN, sliced=20), L('RemainTitle', full(), '', 36, CREAM)], active=False),
        L('CostTxt', box(0, 0, 10, 10), '', 10, INK, active=False)],
        ['GetBox', 'GetBtn', 'CurrencyIcon', 'Price', 'ApplyBox', 'ApplyBtn', 'CostTxt', 'AvailableBox',
         'RemainTitle']))
    out.append(screen(wire(node('ShopExplosivesWarehouseView', full(), [], [dim(), frame('Frame', box(0, 0, 860, 1100), [
        L('BuildTitle', top(-40, 100), 'GIFT CARD', 56, INK),
        O('CardInfo', box(0, -150, 360, 420, anchor=(0.5, 1), pivot=(0.5, 1)), [
            I('Background', full(), ui('white'), '#4AA3F0', preserve=False),
            I('Inner', full(10), ui('white'), SLATE_DARK + 'E0', preserve=False),
            I('CardBigIcon', box(0, -24, 300, 300, anchor=(0.5, 1), pivot=(0.5, 1)),
              'Assets/MorvaneAssets/Packages/Arts/Atlas/CardsAtlas.png/Card_01'),
            I('AffectSmallIcon', box(14, -14, 56, 56, anchor=(0, 1), pivot=(0, 1)),
              'Assets/MorvaneAssets/Packages/Arts/Atlas/CardsAtlas.png/Tag_Profit'),
            L('AffectText', box(-12, -20, 240, 44, anchor=(1, 1), pivot=(1, 1)), '', 28, GOLD, align=5),
            L('CardTitle', box(0, 30, 340, 56, anchor=(0.5, 0), pivot=(0.5, 0)), '', 34, CREAM)]),
        L('CardDesc', box(0, -620, 760, 160, anchor=(0.5, 1), pivot=(0.5, 1)), '', 40, INK, bold=False, wrap=True),
        L('Tips', box(0, 80, 760, 120, anchor=(0.5, 0), pivot=(0.5, 0)), 'Comes with the level gift.', 36, INK,
          bold=False, wrap=True),
        close_btn()])]), 'ShopExplosivesWarehouseView',
        ['FadeBtn', 'CardDesc', 'Background', 'CardInfo', 'CardTitle', 'CardBigIcon', 'AffectSmallIcon', 'AffectText',
         'Tips', 'BuildTitle', 'CloseBtn']), 'Shop/Prefabs'))
    out.append(screen(wire(node('GemGiftRulesView', full(), [], [dim(), frame('Frame', box(0, 0, 860, 760), [
        L('Title', top(-40, 100), 'GEM GIFT', 56, INK),
        L('Body', box(0, -20, 760, 420), 'Buy the gem gift once to get its gems at once.\n\nThe gems land in your '
          'purse as soon as the payment is confirmed.', 40, INK, bold=False, wrap=True),
        close_btn()])]), 'GemGiftRulesView', ['CloseBtn', 'FadeBtn']), 'Shop/Prefabs'))
    stu = node('ShortTimeUseView', full(), [], [node('Dim', full(), [image(color=SHADOW + 'B0')]),
                                                 frame('Frame', box(0, 0, 820, 500), [
        L('Title', top(-40, 100), 'TIME SKIP', 56, INK),
        L('Body', box(0, -20, 720, 200), 'Skip ahead: your mine works while the clock jumps.', 40, INK, bold=False,
          wrap=True)])])
    stu['components'].insert(0, {'$type': 'ShortTimeUseView'})
    out.append(screen(stu, 'Shop/Prefabs'))

    # --- boosts ---
    pap = node('PurchaseAccelerationPropsView', full(), [], [node('Dim', full(), [image(color=SHADOW + 'B0')]),
                                                             frame('Frame', box(0, 0, 860, 900), [
        L('GoodsTitle', top(-40, 100), '', 56, INK),
        I('Icon', box(0, -160, 240, 240, anchor=(0.5, 1), pivot=(0.5, 1)), icon('Icon_TimeSkip_1')),
        L('TimeTxt', box(0, -420, 600, 80, anchor=(0.5, 1), pivot=(0.5, 1)), '', 60, '#2B6FBF'),
        L('Hint', box(0, -500, 760, 100, anchor=(0.5, 1), pivot=(0.5, 1)), 'Your mine produces that long at once.',
          38, INK, bold=False, wrap=True),
        get_btn(), close_btn()]), u.currency_bar(box(0, -40, 1000, 100, anchor=(0.5, 1), pivot=(0.5, 1)))])
    wire(pap, 'PurchaseAccelerationPropsView', ['CommonTopHUD', 'GoodsTitle', 'TimeTxt', 'GetBtn', 'CurrencyIcon', 'Price',
                                                'CloseBtn'])
    out.append(screen(pap, 'Home/Prefabs'))
    uap = node('UseAccelerationPropsView', full(), [], [node('Dim', full(), [image(color=SHADOW + 'C0')]),
                                                        I('Rays', box(0, 200, 900, 900), ui('light_rays')),
                                                        frame('Frame', box(0, -80, 860, 820), [
        L('Title', top(-40, 100), 'TIME SKIPPED', 56, INK),
        L('Time', box(0, -160, 600, 80, anchor=(0.5, 1), pivot=(0.5, 1)), '', 60, '#2B6FBF'),
        I('Coin', box(-180, -300, 140, 140, anchor=(0.5, 1), pivot=(0.5, 1)), icon('Icon_1_Gold')),
        L('RewardTxt', box(80, -320, 420, 100, anchor=(0.5, 1), pivot=(0.5, 1)), '0', 72, '#B87413', align=3),
        B('BtnClose', box(0, 60, 440, 140, anchor=(0.5, 0), pivot=(0.5, 0)), 'button_active', 'COLLECT')]),
        u.currency_bar(box(0, -40, 1000, 100, anchor=(0.5, 1), pivot=(0.5, 1)))])
    wire(uap, 'UseAccelerationPropsView', ['CommonTopHUD', 'Time', 'RewardTxt', 'BtnClose'])
    out.append(screen(uap, 'Home/Prefabs'))

    def income_bar(name):
        return O(name, box(0, -380, 700, 60, anchor=(0.5, 1), pivot=(0.5, 1)), [
            I('Back', full(), ui('bar_back'), sliced=22),
            L('Text', full(), 'INCOME x2', 34, CREAM)])

    wide = lambda n, sprite, text, color=CREAM, active=False: B(
        n, box(0, 60, 560, 150, anchor=(0.5, 0), pivot=(0.5, 0)), sprite, text, 46, color, active=active)
    ib = node('IncomeBonusView', full(), [], [dim(), frame('Frame', box(0, 0, 900, 1200), [
        L('Title', top(-40, 100), 'DOUBLE INCOME', 60, INK),
        I('Icon', box(0, -150, 200, 200, anchor=(0.5, 1), pivot=(0.5, 1)), icon('Icon_Profit_2')),
        O('ExtractClickHolder', box(300, -150, 220, 200, anchor=(0.5, 1), pivot=(0.5, 1)), [
            I('Back', full(), ui('badge'), '#FFF1A8', sliced=20),
            L('ExtractText', full(10), '', 26, INK, wrap=True)], active=False),
        L('Hint', box(0, -470, 780, 120, anchor=(0.5, 1), pivot=(0.5, 1)),
          'Every coin counts twice while the bonus runs. Watch an ad to add more time.', 36, INK, bold=False,
          wrap=True),
        O('AdsContent', full(), [
            income_bar('AdsProgressBarBox'),
            wide('FreeBtn', 'button_active', 'FREE'),
            wide('AdsDisabledBtn', 'button_disabled', 'BONUS AT MAXIMUM'),
            wide('AdsWaitBtn', 'button_disabled', 'NO AD YET'),
            wide('AdsActivateBtn', 'button_highlight', 'WATCH AD: START', INK),
            wide('AdsExtendBtn', 'button_highlight', 'WATCH AD: EXTEND', INK)]),
        O('AdsFreeContent', full(), [
            income_bar('AdsFreeProgressBarBox'),
            wide('AdsFreeActivateBtn', 'button_active', 'ACTIVATE'),
            wide('AdsFreeDisabledBtn', 'button_disabled', 'BONUS AT MAXIMUM')], active=False),
        O('FunOpenAdsCard', box(0, 240, 780, 140, anchor=(0.5, 0), pivot=(0.5, 0)), [
            I('Back', full(), ui('tip_frame'), sliced=48),
            I('AdFree', box(20, 0, 100, 100, anchor=(0, 0.5), pivot=(0, 0.5)), icon('Icon_AdFree')),
            L('Text', box(140, 0, 380, 100, anchor=(0, 0.5), pivot=(0, 0.5)), 'Skip every ad for good', 32, INK,
              bold=False, align=3, wrap=True),
            B('OpenAdFreeCardBtn', box(-20, 0, 200, 100, anchor=(1, 0.5), pivot=(1, 0.5)), 'button_highlight', 'GET',
              40, INK)]),
        close_btn()])])
    wire(ib, 'IncomeBonusView', ['FadeBtn', 'AdsContent', 'FreeBtn', 'AdsDisabledBtn', 'AdsWaitBtn', 'AdsActivateBtn',
                                 'AdsExtendBtn', 'AdsProgressBarBox', 'AdsFreeContent', 'AdsFreeProgressBarBox',
                                 'AdsFreeActivateBtn', 'AdsFreeDisabledBtn', 'ExtractClickHolder', 'ExtractText',
                                 'CloseBtn', 'FunOpenAdsCard', 'OpenAdFreeCardBtn'])
    out.append(screen(ib, 'Home/Prefabs'))
    return out
