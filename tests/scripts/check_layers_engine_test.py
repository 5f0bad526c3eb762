#!/usr/bin/env python3
"""scripts/check-layers holds every engine layer to the layers its README allows.

Runs the script on a small tree of its own, one file per engine layer: the clean tree
passes, every allowed include passes, and every include of a layer a layer may not
use, of a game header, of Box2D outside physics and of SDL outside sdl is reported
(exit 1, naming the file and line).

Usage: check_layers_engine_test.py PATH/TO/scripts/check-layers
"""
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None

# Where each layer's planted file lives and a header that stands for the layer.
LAYER_FILE = {
    "base": "base/Planted.cpp", "nrbf": "nrbf/Planted.cpp", "input": "Input.cpp",
    "scene": "scene/Planted.cpp", "physics": "physics/Planted.cpp", "render": "render/Planted.cpp",
    "audio": "audio/Planted.cpp", "headless": "headless/Planted.cpp", "ui": "ui/Planted.cpp",
    "ads": "ads/Planted.cpp", "engine": "SceneDump.cpp", "sdl": "sdl/Planted.cpp",
    "web": "web/Planted.cpp",
}
LAYER_HEADER = {
    "base": "platform/base/Math.h", "nrbf": "platform/nrbf/NrbfDocument.h", "input": "platform/Input.h",
    "scene": "platform/scene/Scene.h", "physics": "platform/physics/Physics.h",
    "render": "platform/render/Camera.h", "audio": "platform/audio/Audio.h",
    "headless": "platform/headless/HeadlessAudio.h", "ui": "platform/ui/Button.h",
    "ads": "platform/ads/AdService.h", "engine": "platform/SceneDump.h", "sdl": "platform/sdl/SdlVideo.h",
    "web": "platform/web/BrowserLoop.h",
}
# What each layer may include besides itself, as the READMEs say.
ALLOWED = {
    "base": set(),
    "nrbf": {"base"},
    "input": {"base"},
    "scene": {"base"},
    "physics": {"base", "scene"},
    "render": {"base", "scene"},
    "audio": {"base", "scene"},
    "headless": {"base", "scene", "audio"},
    "ui": {"base", "scene", "render", "input"},
    "ads": {"base", "input"},
    "engine": {"base", "input", "scene", "physics", "render", "audio", "ui"},
    "sdl": set(LAYER_FILE) - {"sdl", "web"},
    "web": {"sdl"},
}


class EngineLayerRules(unittest.TestCase):
    def setUp(self):
        self.root = pathlib.Path(tempfile.mkdtemp(prefix="check-layers-"))
        (self.root / "scripts").mkdir()
        shutil.copy(SCRIPT, self.root / "scripts" / "check-layers")
        (self.root / "tests").mkdir()
        for rel in LAYER_FILE.values():
            path = self.root / "src" / "platform" / rel
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text("// planted\n")

    def tearDown(self):
        shutil.rmtree(self.root)

    def run_check(self):
        return subprocess.run([sys.executable, str(self.root / "scripts" / "check-layers")],
                              capture_output=True, text=True)

    def plant(self, layer, line):
        path = self.root / "src" / "platform" / LAYER_FILE[layer]
        path.write_text(f"// planted\n{line}\n")
        return f"src/platform/{LAYER_FILE[layer]}:2:"

    def clear(self, layer):
        (self.root / "src" / "platform" / LAYER_FILE[layer]).write_text("// planted\n")

    def expect_refused(self, layer, line):
        where = self.plant(layer, line)
        result = self.run_check()
        self.assertEqual(result.returncode, 1, f"{layer}: {line} passed")
        self.assertIn(where, result.stdout)
        self.clear(layer)

    def expect_passed(self, layer, line):
        self.plant(layer, line)
        result = self.run_check()
        self.assertEqual(result.returncode, 0, f"{layer}: {line} refused:\n{result.stdout}")
        self.clear(layer)

    def test_the_clean_tree_passes(self):
        self.assertEqual(self.run_check().returncode, 0)

    def test_every_layer_is_refused_the_layers_its_readme_does_not_allow(self):
        for layer in LAYER_FILE:
            for other in LAYER_FILE:
                if other == layer or other in ALLOWED[layer]:
                    continue
                with self.subTest(layer=layer, includes=other):
                    self.expect_refused(layer, f'#include "{LAYER_HEADER[other]}"')

    def test_every_layer_may_include_itself_and_what_its_readme_allows(self):
        for layer in LAYER_FILE:
            for other in ALLOWED[layer] | {layer}:
                with self.subTest(layer=layer, includes=other):
                    self.expect_passed(layer, f'#include "{LAYER_HEADER[other]}"')

    def test_ui_includes_nothing_of_the_engine_layer(self):
        self.expect_refused("ui", '#include "platform/Engine.h"')
        self.expect_refused("ui", '#include "platform/TapScript.h"')

    def test_no_layer_includes_the_game_box2d_outside_physics_or_sdl_outside_sdl(self):
        for layer in LAYER_FILE:
            with self.subTest(layer=layer, includes="game"):
                self.expect_refused(layer, '#include "core/Catalogue.h"')
            if layer != "physics":
                with self.subTest(layer=layer, includes="Box2D"):
                    self.expect_refused(layer, "#include <box2d/box2d.h>")
            if layer != "sdl":
                with self.subTest(layer=layer, includes="SDL"):
                    self.expect_refused(layer, "#include <SDL2/SDL.h>")

    def test_a_folder_that_is_no_layer_is_reported(self):
        path = self.root / "src" / "platform" / "extra" / "Stray.cpp"
        path.parent.mkdir()
        path.write_text('#include "platform/base/Math.h"\n')
        result = self.run_check()
        self.assertEqual(result.returncode, 1)
        self.assertIn("src/platform/extra/Stray.cpp:1:", result.stdout)


if __name__ == "__main__":
    SCRIPT = pathlib.Path(sys.argv.pop(1)).resolve()
    unittest.main()
