"""The include check on small trees: it passes what the subsystems offer and
names every line that reaches into another's internals."""
import importlib.util
import pathlib
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-subsystem-includes.py"
spec = importlib.util.spec_from_file_location("check_includes", SCRIPT)
check = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check)


class SubsystemIncludes(unittest.TestCase):
    def tree(self, files):
        root = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        for name, text in files.items():
            path = root / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        return root

    def test_facades_foundation_kit_and_joiners_pass_and_internals_do_not(self):
        root = self.tree({
            "app/orchard/Plot.cpp": '#include "app/orchard/PlotManager.h"\n'
                                    '#include "app/core/DataBaseScript.h"\n'
                                    '#include "app/ui/HubService.h"\n'
                                    '#include "app/ui/HalfWindowScript.h"\n'
                                    '#include "app/ui/UIController.h"\n',
            "app/learning/Course.cpp": '  #  include "app/orchard/PlotManager.h"\n',
            "app/wiring/AppWiring.cpp": '#include "app/ui/UIController.h"\n',
            "app/main.cpp": '#include "app/ui/UIController.h"\n',
            "engine/core/Node.cpp": '#include "app/core/GameManager.h"\n',
        })
        found = list(check.faults(root))
        self.assertEqual(len(found), 3, found)
        self.assertTrue(found[0].startswith("app/learning/Course.cpp:1: learning reaches into orchard"))
        self.assertTrue(found[1].startswith("app/orchard/Plot.cpp:5: orchard reaches into ui"))
        self.assertTrue(found[2].startswith("engine/core/Node.cpp:1: the engine includes the app"))

    def test_this_tree_keeps_to_the_rule(self):
        self.assertEqual(list(check.faults(check.ROOT)), [])


if __name__ == "__main__":
    unittest.main()
