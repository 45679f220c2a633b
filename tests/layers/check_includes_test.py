#!/usr/bin/env python3
# Tests of the include check on small trees made for each case.
import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECKER = pathlib.Path(__file__).with_name("check_includes.py")


def run_on(files):
    """Runs the checker on a tree of {path: text}; gives its exit status and output."""
    with tempfile.TemporaryDirectory() as folder:
        for name, text in files.items():
            path = pathlib.Path(folder, name)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        done = subprocess.run([sys.executable, str(CHECKER), folder], capture_output=True, text=True)
        return done.returncode, done.stdout


class CheckIncludesTest(unittest.TestCase):
    def test_includes_of_lower_layers_and_of_the_own_folder_pass(self):
        status, output = run_on({
            "board/fen.h": '#include "base/status.h"\n#include "board/square.h"\n',
            "platform/qt/colours.h": '#include "platform/file_io.h"\n#include "base/colour.h"\n',
            "ui/main_window.cpp": '#include "render/diagram_pages.h"\n#include "main_window.moc"\n',
            "convert/converter.cpp": '#include "files/board_file.h"\n#include <QImage>\n',
        })
        self.assertEqual(status, 0, output)

    def test_each_break_is_named_with_its_file_and_line(self):
        cases = [
            ("platform/file_io.cpp", '// x\n#include "settings/settings.h"\n',
             "platform/file_io.cpp:2: platform includes settings/settings.h of the higher layer settings"),
            ("platform/environment.h", '#include "platform/qt/colours.h"\n',
             "platform/environment.h:1: platform includes platform/qt/colours.h of the higher layer platform/qt"),
            ("render/diagram.cpp", '\n\n#include "ui/chess_font_view.h"\n',
             "render/diagram.cpp:3: render includes ui/chess_font_view.h of the higher layer ui"),
            ("ui/main_window.cpp", '#include "convert/converter.h"\n',
             "ui/main_window.cpp:1: ui includes convert/converter.h of convert, which stands beside it"),
            ("convert/converter.cpp", '  #  include "ui/main_window.h"\n',
             "convert/converter.cpp:1: convert includes ui/main_window.h of ui, which stands beside it"),
            ("board/fen.h", '#include "gadgets/thing.h"\n',
             "board/fen.h:1: includes gadgets/thing.h, from no known layer"),
            ("gadgets/thing.h", '#include "base/status.h"\n',
             "gadgets/thing.h:1: the folder is in no layer"),
        ]
        for name, text, expected in cases:
            with self.subTest(name=name):
                status, output = run_on({name: text})
                self.assertEqual(status, 1, output)
                self.assertIn(expected, output)

    def test_every_break_of_a_tree_is_listed(self):
        status, output = run_on({
            "base/status.h": '#include "platform/file_io.h"\n',
            "settings/key_store.cpp": '#include "board/glyphs.h"\n#include "files/web_page.h"\n',
        })
        self.assertEqual(status, 1)
        self.assertIn("base/status.h:1:", output)
        self.assertIn("settings/key_store.cpp:1:", output)
        self.assertIn("settings/key_store.cpp:2:", output)
        self.assertIn("3 include(s) break the layers", output)


if __name__ == "__main__":
    unittest.main()
