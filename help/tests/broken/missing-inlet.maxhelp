{
	"patcher": {
		"fileversion": 1,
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
						"boxes": [
							{"box": {"id": "obj-1", "maxclass": "message", "text": "2", "numinlets": 2, "numoutlets": 1, "outlettype": [""], "patching_rect": [20, 60, 50, 22]}},
							{"box": {"id": "obj-2", "maxclass": "message", "text": "5", "numinlets": 2, "numoutlets": 1, "outlettype": [""], "patching_rect": [90, 60, 50, 22]}},
							{"box": {"id": "obj-3", "maxclass": "newobj", "text": "lyr.gaussian", "numinlets": 3, "numoutlets": 2, "outlettype": ["float", "float"], "patching_rect": [20, 110, 120, 22]}}
						],
						"lines": [
							{"patchline": {"source": ["obj-1", 0], "destination": ["obj-3", 1]}},
							{"patchline": {"source": ["obj-2", 0], "destination": ["obj-3", 3]}}
						]
					}
				}
			}
		],
		"lines": []
	}
}
