# A stand-in for the installation's reader package: files whose first line is "PYREADER" hold
# the fixture curves "Displacement" of "Node 1" and "Node 2", components "X" and "Y",
# 100 * request + 10 * component + step, over the time 0 to 0.004.

VFC_FILENAME = None
VFC_RESULT = None
RESULT = None


class FixtureReader:
    pass


class File:
    TYPES = [("Time", ["Time"], ["Time"]), ("Displacement", ["Node 1", "Node 2"], ["X", "Y"])]

    def __init__(self, name):
        self.name = name
        self.reader = FixtureReader()
        self.subcase_list = [""]

    def get_number_of_subcases(self):
        return 1

    def get_subcase_name(self, s):
        return self.subcase_list[s]

    def get_number_of_datatypes(self, sc):
        return len(self.TYPES)

    def get_datatype_name(self, sc, t):
        return self.TYPES[t][0]

    def get_number_of_requests(self, sc, t):
        return len(self.TYPES[t][1])

    def get_request_name(self, sc, t, r):
        return self.TYPES[t][1][r]

    def get_number_of_components(self, sc, t):
        return len(self.TYPES[t][2])

    def get_component_name(self, sc, t, c):
        return self.TYPES[t][2][c]

    def values(self, t, r, c):
        if t == 0:
            return [0.0, 0.001, 0.002, 0.003, 0.004]
        return [100.0 * (r + 1) + 10.0 * (c + 1) + step for step in range(5)]

    def get_data(self):
        import WQReaderIface as iface
        for t, (name, requests, components) in enumerate(self.TYPES):
            if not iface.IsMarkedST(0, t):
                continue
            for r in range(len(requests)):
                for c in range(len(components)):
                    if iface.IsMarkedSTRC(0, t, r, c):
                        iface.AppendData(0, t, r, c, self.values(t, r, c))

    def is_empty_channel(self, sc, t, r, c):
        return 1 if (t, r, c) == (1, 1, 0) else 0


class Manager:
    @staticmethod
    def add_file(name):
        try:
            with open(name) as f:
                first = f.readline().strip()
        except OSError:
            return None
        return File(name) if first == "PYREADER" else None
