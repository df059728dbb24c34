"""The ruler's popup menu under Wine: MenuTestCase, which opens it and its submenus with the
right button and chooses their entries (the vocabulary of common.menu.MenuMixin). The probe
finds the open menus (App.menus) and draws text in the menu font to read captions and keys by."""

from common.menu import MenuLook, MenuMixin

from .testcase import E2ETestCase


class MenuTestCase(MenuMixin, E2ETestCase):
    """Opens the menu of the test's ruler (self.app, or the `app` a call names) with the right
    button, reads its rows and check marks and chooses its entries, those of its submenus too."""

    # Wine draws a bullet within 18 pixels of the menu's left edge, inside a frame of 3.
    menu_look = MenuLook(frame=3, check_column=18)

    def draw_menu_texts(self, texts, foreground, background, app):
        return {text: self.probe.menu_text(text, foreground, background) for text in texts}

    def face(self):
        """The ruler's pixels, once whatever a closed menu uncovered has been repainted."""
        self.app.wait_painted(15)
        return self.probe.pixels_of(self.app.rect)
