{
	"patcher": {
		"fileversion": 1,
		"appversion": {"major": 8, "minor": 6, "revision": 0, "architecture": "x64", "modernui": 1},
		"rect": [100, 100, 620, 520],
		"boxes": [
			{
				"box": {
					"id": "obj-1",
					"maxclass": "newobj",
					"text": "p basic",
					"numinlets": 0,
					"numoutlets": 0,
					"patching_rect": [20, 20, 100, 22],
					"showontab": 1,
					"patcher": {
						"fileversion": 1,
						"rect": [0, 26, 620, 480],
						"default_fontsize": 12.0,
						"boxes": [
							{"box": {"id": "obj-1", "maxclass": "message", "text": "size 4", "numinlets": 2, "numoutlets": 1, "outlettype": [""], "patching_rect": [20, 60, 60, 22]}},
							{"box": {"id": "obj-2", "maxclass": "newobj", "text": "lyr.average @mode 0 @size 4", "numinlets": 1, "numoutlets": 1, "outlettype": ["list"], "patching_rect": [20, 110, 130, 22]}}
						],
						"lines": [
							{"patchline": {"source": ["obj-1", 0], "destination": ["obj-2", 0]}}
						]
					}
				}
			}
		],
		"lines": []
	}
}
