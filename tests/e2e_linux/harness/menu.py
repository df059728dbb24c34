"""The ruler's popup menu under Qt (its Fusion style): MenuTestCase, which opens it and its
submenus with a right click and chooses their entries (the vocabulary of
common.menu.MenuMixin). X tells the open menus (App.menus); spanlet_menu_text draws text as
this Qt draws a menu's items, to read captions and keys by."""

import subprocess

from common.geometry import Image
from common.menu import MenuLook, MenuMixin

from .environment import MENU_TEXT, PACE
from .testcase import E2ETestCase


def hex_colour(rgb):
    return "%02x%02x%02x" % tuple(rgb)


class MenuTestCase(MenuMixin, E2ETestCase):
    """Opens the menu of the test's ruler (self.app, or the `app` a call names) with a right
    click, reads its rows and check marks and chooses its entries, those of its submenus too."""

    # Fusion draws a bullet within 24 pixels of the menu's left edge, inside a frame of 1.
    menu_look = MenuLook(frame=2, check_column=24)

    def draw_menu_texts(self, texts, foreground, background, app):
        # In the program's own environment, on its display: the same fonts at the same size.
        command = [str(MENU_TEXT), hex_colour(foreground), hex_colour(background), *texts]
        done = subprocess.run(command, env=app.environment(), capture_output=True, check=True,
                              timeout=PACE.seconds(30))
        return dict(zip(texts, Image.from_ppms(done.stdout)))
