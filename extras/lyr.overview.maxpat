{
	"patcher": {
		"fileversion": 1,
		"appversion": {
			"major": 8,
			"minor": 6,
			"revision": 0,
			"architecture": "x64",
			"modernui": 1
		},
		"classnamespace": "box",
		"rect": [
			100,
			100,
			640,
			512
		],
		"default_fontname": "Arial",
		"default_fontsize": 12.0,
		"gridsize": [
			15.0,
			15.0
		],
		"boxes": [
			{
				"box": {
					"maxclass": "comment",
					"text": "lyr",
					"numinlets": 1,
					"numoutlets": 0,
					"patching_rect": [
						20,
						10,
						400,
						30
					],
					"fontsize": 18,
					"fontface": 1,
					"id": "obj-1"
				}
			},
			{
				"box": {
					"maxclass": "comment",
					"text": "Analysis and data objects. Click a name to open its help.",
					"numinlets": 1,
					"numoutlets": 0,
					"patching_rect": [
						20,
						40,
						500,
						20
					],
					"id": "obj-2"
				}
			},
			{
				"box": {
					"maxclass": "newobj",
					"text": "pcontrol",
					"numinlets": 1,
					"numoutlets": 1,
					"outlettype": [
						""
					],
					"patching_rect": [
						20,
						460,
						57,
						22
					],
					"id": "obj-3"
				}
			},
			{
				"box": {
					"maxclass": "message",
					"text": "help lyr.statistic",
					"numinlets": 2,
					"numoutlets": 1,
					"outlettype": [
						""
					],
					"patching_rect": [
						20,
						80,
						97,
						22
					],
					"id": "obj-4"
				}
			},
			{
				"box": {
					"maxclass": "comment",
					"text": "Eight descriptive statistics of a list",
					"numinlets": 1,
					"numoutlets": 0,
					"patching_rect": [
						170,
						80,
						450,
						20
					],
					"id": "obj-5"
				}
			},
			{
				"box": {
					"maxclass": "message",
					"text": "help lyr.spectrum~",
					"numinlets": 2,
					"numoutlets": 1,
					"outlettype": [
						""
					],
					"patching_rect": [
						20,
						110,
						113,
						22
					],
					"id": "obj-6"
				}
			},
			{
				"box": {
					"maxclass": "comment",
					"text": "Magnitude spectrum of a signal, sent as lists",
					"numinlets": 1,
					"numoutlets": 0,
					"patching_rect": [
						170,
						110,
						450,
						20
					],
					"id": "obj-7"
				}
			},
			{
				"box": {
					"maxclass": "message",
					"text": "help lyr.distance",
					"numinlets": 2,
					"numoutlets": 1,
					"outlettype": [
						""
					],
					"patching_rect": [
						20,
						140,
						101,
						22
					],
					"id": "obj-8"
				}
			},
			{
				"box": {
					"maxclass": "comment",
					"text": "Nearest of up to 25 stored reference vectors",
					"numinlets": 1,
					"numoutlets": 0,
					"patching_rect": [
						170,
						140,
						450,
						20
					],
					"id": "obj-9"
				}
			},
			{
				"box": {
					"maxclass": "message",
					"text": "help lyr.centroid~",
					"numinlets": 2,
					"numoutlets": 1,
					"outlettype": [
						""
					],
					"patching_rect": [
						20,
						170,
						106,
						22
					],
					"id": "obj-10"
				}
			},
			{
				"box": {
					"maxclass": "comment",
					"text": "Spectral centroid of a signal, as a signal",
					"numinlets": 1,
					"numoutlets": 0,
					"patching_rect": [
						170,
						170,
						450,
						20
					],
					"id": "obj-11"
				}
			},
			{
				"box": {
					"maxclass": "message",
					"text": "help lyr.average",
					"numinlets": 2,
					"numoutlets": 1,
					"outlettype": [
						""
					],
					"patching_rect": [
						20,
						200,
						100,
						22
					],
					"id": "obj-12"
				}
			},
			{
				"box": {
					"maxclass": "comment",
					"text": "Running mean of numbers and lists",
					"numinlets": 1,
					"numoutlets": 0,
					"patching_rect": [
						170,
						200,
						450,
						20
					],
					"id": "obj-13"
				}
			},
			{
				"box": {
					"maxclass": "message",
					"text": "help lyr.smooth",
					"numinlets": 2,
					"numoutlets": 1,
					"outlettype": [
						""
					],
					"patching_rect": [
						20,
						230,
						96,
						22
					],
					"id": "obj-14"
				}
			},
			{
				"box": {
					"maxclass": "comment",
					"text": "Exponential smoothing of numbers and lists",
					"numinlets": 1,
					"numoutlets": 0,
					"patching_rect": [
						170,
						230,
						450,
						20
					],
					"id": "obj-15"
				}
			},
			{
				"box": {
					"maxclass": "message",
					"text": "help lyr.rlg",
					"numinlets": 2,
					"numoutlets": 1,
					"outlettype": [
						""
					],
					"patching_rect": [
						20,
						260,
						70,
						22
					],
					"id": "obj-16"
				}
			},
			{
				"box": {
					"maxclass": "comment",
					"text": "Random lists between per-element bounds",
					"numinlets": 1,
					"numoutlets": 0,
					"patching_rect": [
						170,
						260,
						450,
						20
					],
					"id": "obj-17"
				}
			},
			{
				"box": {
					"maxclass": "message",
					"text": "help lyr.gaussian",
					"numinlets": 2,
					"numoutlets": 1,
					"outlettype": [
						""
					],
					"patching_rect": [
						20,
						290,
						105,
						22
					],
					"id": "obj-18"
				}
			},
			{
				"box": {
					"maxclass": "comment",
					"text": "Normal probability density and full width at half maximum",
					"numinlets": 1,
					"numoutlets": 0,
					"patching_rect": [
						170,
						290,
						450,
						20
					],
					"id": "obj-19"
				}
			},
			{
				"box": {
					"maxclass": "comment",
					"text": "Examples",
					"numinlets": 1,
					"numoutlets": 0,
					"patching_rect": [
						20,
						335,
						200,
						22
					],
					"fontsize": 13,
					"fontface": 1,
					"id": "obj-20"
				}
			},
			{
				"box": {
					"maxclass": "message",
					"text": "load lyr.live-spectrum.maxpat",
					"numinlets": 2,
					"numoutlets": 1,
					"outlettype": [
						""
					],
					"patching_rect": [
						20,
						360,
						171,
						22
					],
					"id": "obj-21"
				}
			},
			{
				"box": {
					"maxclass": "comment",
					"text": "the input's spectrum, live",
					"numinlets": 1,
					"numoutlets": 0,
					"patching_rect": [
						240,
						360,
						380,
						20
					],
					"id": "obj-22"
				}
			},
			{
				"box": {
					"maxclass": "message",
					"text": "load lyr.brightness-filter.maxpat",
					"numinlets": 2,
					"numoutlets": 1,
					"outlettype": [
						""
					],
					"patching_rect": [
						20,
						390,
						181,
						22
					],
					"id": "obj-23"
				}
			},
			{
				"box": {
					"maxclass": "comment",
					"text": "the input's brightness sets a filter's cutoff",
					"numinlets": 1,
					"numoutlets": 0,
					"patching_rect": [
						240,
						390,
						380,
						20
					],
					"id": "obj-24"
				}
			},
			{
				"box": {
					"maxclass": "message",
					"text": "load lyr.chord-match.maxpat",
					"numinlets": 2,
					"numoutlets": 1,
					"outlettype": [
						""
					],
					"patching_rect": [
						20,
						420,
						166,
						22
					],
					"id": "obj-25"
				}
			},
			{
				"box": {
					"maxclass": "comment",
					"text": "chords matched with lyr.distance, from stored profiles",
					"numinlets": 1,
					"numoutlets": 0,
					"patching_rect": [
						240,
						420,
						380,
						20
					],
					"id": "obj-26"
				}
			}
		],
		"lines": [
			{
				"patchline": {
					"source": [
						"obj-4",
						0
					],
					"destination": [
						"obj-3",
						0
					]
				}
			},
			{
				"patchline": {
					"source": [
						"obj-6",
						0
					],
					"destination": [
						"obj-3",
						0
					]
				}
			},
			{
				"patchline": {
					"source": [
						"obj-8",
						0
					],
					"destination": [
						"obj-3",
						0
					]
				}
			},
			{
				"patchline": {
					"source": [
						"obj-10",
						0
					],
					"destination": [
						"obj-3",
						0
					]
				}
			},
			{
				"patchline": {
					"source": [
						"obj-12",
						0
					],
					"destination": [
						"obj-3",
						0
					]
				}
			},
			{
				"patchline": {
					"source": [
						"obj-14",
						0
					],
					"destination": [
						"obj-3",
						0
					]
				}
			},
			{
				"patchline": {
					"source": [
						"obj-16",
						0
					],
					"destination": [
						"obj-3",
						0
					]
				}
			},
			{
				"patchline": {
					"source": [
						"obj-18",
						0
					],
					"destination": [
						"obj-3",
						0
					]
				}
			},
			{
				"patchline": {
					"source": [
						"obj-21",
						0
					],
					"destination": [
						"obj-3",
						0
					]
				}
			},
			{
				"patchline": {
					"source": [
						"obj-23",
						0
					],
					"destination": [
						"obj-3",
						0
					]
				}
			},
			{
				"patchline": {
					"source": [
						"obj-25",
						0
					],
					"destination": [
						"obj-3",
						0
					]
				}
			}
		]
	}
}
