"""The setup's desktop entry for quillamo:// links: written for the user in
the XDG applications folder, pointing at the app built by run-app.sh with
--open-link, quiet when current, and never a failure on a machine without a
desktop's tools."""
import os
import pathlib
import subprocess
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "scripts" / "install-desktop-entry.sh"


class DesktopEntryTest(unittest.TestCase):
    def run_script(self, home, path):
        env = {"HOME": str(home), "XDG_DATA_HOME": str(home / "share"), "PATH": path}
        bash = subprocess.run(["bash", "-c", "command -v bash"], capture_output=True, text=True).stdout.strip()
        return subprocess.run([bash, str(SCRIPT)], env=env, capture_output=True, text=True, timeout=60)

    def test_entry_without_desktop_tools(self):
        with tempfile.TemporaryDirectory() as tmp:
            home = pathlib.Path(tmp)
            # Only the shell's own tools: no xdg-mime, no update-desktop-database.
            bin_dir = home / "bin"
            bin_dir.mkdir()
            for tool in ("cat", "mkdir", "mv", "rm", "dirname"):
                found = subprocess.run(["bash", "-c", f"command -v {tool}"], capture_output=True, text=True).stdout.strip()
                os.symlink(found, bin_dir / tool)
            first = self.run_script(home, str(bin_dir))
            self.assertEqual(first.returncode, 0, first.stderr)
            self.assertIn("xdg-mime is not installed", first.stderr)
            entry = (home / "share" / "applications" / "quillamo.desktop").read_text()
            self.assertIn("MimeType=x-scheme-handler/quillamo;", entry)
            self.assertIn(f'Exec="{ROOT}/build/release/app/quillamo" --assets-dir "{ROOT}/assets" --open-link %u', entry)
            again = self.run_script(home, str(bin_dir))
            self.assertEqual(again.returncode, 0)
            self.assertEqual(again.stdout + again.stderr, "", "quiet when the entry is current")

    def test_unwritable_folder_is_logged_not_fatal(self):
        with tempfile.TemporaryDirectory() as tmp:
            home = pathlib.Path(tmp)
            (home / "share").mkdir()
            (home / "share" / "applications").write_text("a file where the folder should be")
            r = self.run_script(home, os.environ.get("PATH", "/usr/bin:/bin"))
            self.assertEqual(r.returncode, 0)
            self.assertIn("could not write", r.stderr)


if __name__ == "__main__":
    unittest.main()
