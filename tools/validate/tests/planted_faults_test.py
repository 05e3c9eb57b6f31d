"""The validator passes a clean object and fails each planted fault, for the right reason."""
import subprocess
import sys
import unittest

VALIDATE, PLANTED = sys.argv[1], sys.argv[2]

# fault -> what the validator must say (the lock plant only where locks are counted)
CASES = {
    "malloc": "heap call(s) inside a perform routine",
    "lock": "lock call(s) inside a perform routine",
    "nan": "non-finite sample from finite moderate input",
    "leak": "host-allocator block(s) not given back",
    "proxy": "clock(s) or proxies not given back",
}


def validate(plant, *extra):
    return subprocess.run([VALIDATE, "--modules", f"{PLANTED}/{plant}", "--seed", "7", "--count", "12", *extra],
                          capture_output=True, text=True, errors="replace", timeout=600)


class PlantedFaults(unittest.TestCase):
    def test_clean_object_passes(self):
        run = validate("none")
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertIn("12 cases", run.stdout)

    def test_each_planted_fault_fails(self):
        counted = validate("none").stdout
        for plant, reason in CASES.items():
            with self.subTest(plant=plant):
                if plant == "lock" and "lock calls counted: yes" not in counted:
                    continue
                if plant == "malloc" and "heap calls counted: yes" not in counted:
                    continue
                run = validate(plant)
                self.assertNotEqual(run.returncode, 0, run.stdout)
                self.assertIn(reason, run.stdout)
                self.assertIn("replay with --seed 7", run.stderr)  # the failing case and its actions are shown

    def test_realtime_run_catches_a_heap_call(self):
        if "heap calls counted: yes" not in validate("none").stdout:
            self.skipTest("heap calls are not counted in this build")
        self.assertEqual(validate("none", "--realtime", "2000").returncode, 0)
        run = validate("malloc", "--realtime", "2000")
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("heap call(s) inside a perform routine", run.stdout)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
