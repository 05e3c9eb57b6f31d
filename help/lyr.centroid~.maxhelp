{
	"patcher": {
		"fileversion": 1,
		"classnamespace": "box",
		"rect": [
			100,
			100,
			620,
			520
		],
		"default_fontsize": 12.0,
		"gridsize": [
			15.0,
			15.0
		],
		"showrootpatcherontab": 0,
		"showontab": 0,
		"boxes": [
			{
				"box": {
					"maxclass": "newobj",
					"text": "p basic",
					"numinlets": 0,
					"numoutlets": 0,
					"patching_rect": [
						20,
						20,
						100,
						22
					],
					"showontab": 1,
					"patcher": {
						"fileversion": 1,
						"classnamespace": "box",
						"rect": [
							0,
							26,
							620,
							480
						],
						"default_fontsize": 12.0,
						"gridsize": [
							15.0,
							15.0
						],
						"showontab": 1,
						"boxes": [
							{
								"box": {
									"maxclass": "comment",
									"text": "lyr.centroid~",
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
									"text": "Spectral centroid of a signal in Hz, as a signal.",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										20,
										40,
										560,
										20
									],
									"id": "obj-2"
								}
							},
							{
								"box": {
									"maxclass": "newobj",
									"text": "cycle~ 1000",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										"signal"
									],
									"patching_rect": [
										20,
										90,
										89,
										22
									],
									"id": "obj-3"
								}
							},
							{
								"box": {
									"maxclass": "ezdac~",
									"numinlets": 2,
									"numoutlets": 0,
									"outlettype": [],
									"patching_rect": [
										460,
										80,
										45,
										45
									],
									"id": "obj-4"
								}
							},
							{
								"box": {
									"maxclass": "newobj",
									"text": "lyr.centroid~ 1024 4",
									"numinlets": 1,
									"numoutlets": 1,
									"outlettype": [
										"signal"
									],
									"patching_rect": [
										20,
										160,
										152,
										22
									],
									"id": "obj-5"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "window size 1024, 4 overlapping frames",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										180,
										160,
										300,
										20
									],
									"id": "obj-6"
								}
							},
							{
								"box": {
									"maxclass": "newobj",
									"text": "snapshot~ 100",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										"float"
									],
									"patching_rect": [
										20,
										200,
										103,
										22
									],
									"id": "obj-7"
								}
							},
							{
								"box": {
									"maxclass": "flonum",
									"numinlets": 1,
									"numoutlets": 2,
									"outlettype": [
										"",
										"bang"
									],
									"patching_rect": [
										20,
										240,
										90,
										22
									],
									"id": "obj-8"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "Hz: power-weighted mean bin, updated each time a frame's pass completes",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										120,
										240,
										420,
										34
									],
									"id": "obj-9"
								}
							}
						],
						"lines": [
							{
								"patchline": {
									"source": [
										"obj-3",
										0
									],
									"destination": [
										"obj-5",
										0
									]
								}
							},
							{
								"patchline": {
									"source": [
										"obj-5",
										0
									],
									"destination": [
										"obj-7",
										0
									]
								}
							},
							{
								"patchline": {
									"source": [
										"obj-7",
										0
									],
									"destination": [
										"obj-8",
										0
									]
								}
							}
						]
					},
					"id": "obj-1"
				}
			},
			{
				"box": {
					"maxclass": "newobj",
					"text": "p scales",
					"numinlets": 0,
					"numoutlets": 0,
					"patching_rect": [
						130,
						20,
						100,
						22
					],
					"showontab": 1,
					"patcher": {
						"fileversion": 1,
						"classnamespace": "box",
						"rect": [
							0,
							26,
							620,
							480
						],
						"default_fontsize": 12.0,
						"gridsize": [
							15.0,
							15.0
						],
						"showontab": 1,
						"boxes": [
							{
								"box": {
									"maxclass": "comment",
									"text": "lyr.centroid~",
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
									"text": "Weights from powers or from decibels.",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										20,
										40,
										560,
										20
									],
									"id": "obj-2"
								}
							},
							{
								"box": {
									"maxclass": "newobj",
									"text": "noise~",
									"numinlets": 1,
									"numoutlets": 1,
									"outlettype": [
										"signal"
									],
									"patching_rect": [
										20,
										90,
										54,
										22
									],
									"id": "obj-3"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "logamp 0",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										120,
										90,
										68,
										22
									],
									"id": "obj-4"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "logamp 1",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										220,
										90,
										68,
										22
									],
									"id": "obj-5"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "power weights (default)",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										120,
										115,
										100,
										34
									],
									"id": "obj-6"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "decibel weights, mirrored about half the sample rate",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										220,
										115,
										220,
										34
									],
									"id": "obj-7"
								}
							},
							{
								"box": {
									"maxclass": "newobj",
									"text": "lyr.centroid~ 2048 2 @logamp 0",
									"numinlets": 1,
									"numoutlets": 1,
									"outlettype": [
										"signal"
									],
									"patching_rect": [
										20,
										170,
										222,
										22
									],
									"id": "obj-8"
								}
							},
							{
								"box": {
									"maxclass": "ezdac~",
									"numinlets": 2,
									"numoutlets": 0,
									"outlettype": [],
									"patching_rect": [
										460,
										80,
										45,
										45
									],
									"id": "obj-9"
								}
							},
							{
								"box": {
									"maxclass": "newobj",
									"text": "snapshot~ 100",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										"float"
									],
									"patching_rect": [
										20,
										210,
										103,
										22
									],
									"id": "obj-10"
								}
							},
							{
								"box": {
									"maxclass": "flonum",
									"numinlets": 1,
									"numoutlets": 2,
									"outlettype": [
										"",
										"bang"
									],
									"patching_rect": [
										20,
										250,
										90,
										22
									],
									"id": "obj-11"
								}
							}
						],
						"lines": [
							{
								"patchline": {
									"source": [
										"obj-3",
										0
									],
									"destination": [
										"obj-8",
										0
									]
								}
							},
							{
								"patchline": {
									"source": [
										"obj-4",
										0
									],
									"destination": [
										"obj-8",
										0
									]
								}
							},
							{
								"patchline": {
									"source": [
										"obj-5",
										0
									],
									"destination": [
										"obj-8",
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
										"obj-10",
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
										"obj-11",
										0
									]
								}
							}
						]
					},
					"id": "obj-2"
				}
			},
			{
				"box": {
					"maxclass": "newobj",
					"text": "p ?",
					"numinlets": 0,
					"numoutlets": 0,
					"patching_rect": [
						240,
						20,
						100,
						22
					],
					"showontab": 1,
					"patcher": {
						"fileversion": 1,
						"classnamespace": "box",
						"rect": [
							0,
							26,
							620,
							480
						],
						"default_fontsize": 12.0,
						"gridsize": [
							15.0,
							15.0
						],
						"showontab": 1,
						"boxes": [
							{
								"box": {
									"maxclass": "comment",
									"text": "lyr.centroid~",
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
									"text": "Spectral centroid of a signal, as a signal",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										20,
										40,
										580,
										20
									],
									"id": "obj-2"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "Inlets",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										20,
										70,
										300,
										22
									],
									"fontsize": 13,
									"fontface": 1,
									"id": "obj-3"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "0: The signal to analyse. The logamp message also arrives here.",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										30,
										96,
										580,
										20
									],
									"id": "obj-4"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "Outlets",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										20,
										128,
										300,
										22
									],
									"fontsize": 13,
									"fontface": 1,
									"id": "obj-5"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "0: The centroid in Hz of the frame completed last.",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										30,
										154,
										580,
										20
									],
									"id": "obj-6"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "Arguments",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										20,
										186,
										300,
										22
									],
									"fontsize": 13,
									"fontface": 1,
									"id": "obj-7"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "window-size: FFT window size in samples, even, no upper limit (default 1024).",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										30,
										212,
										580,
										20
									],
									"id": "obj-8"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "overlap: Number of overlapping frames, 1 to 8 (default 2).",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										30,
										234,
										580,
										20
									],
									"id": "obj-9"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "Messages",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										20,
										266,
										300,
										22
									],
									"fontsize": 13,
									"fontface": 1,
									"id": "obj-10"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "signal: The signal to analyse.",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										30,
										292,
										580,
										20
									],
									"id": "obj-11"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "Attributes",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										20,
										324,
										300,
										22
									],
									"fontsize": 13,
									"fontface": 1,
									"id": "obj-12"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "logamp: Weights: 0 the power of each bin, 1 its level in decibels (default 0).",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										30,
										350,
										580,
										20
									],
									"id": "obj-13"
								}
							}
						],
						"lines": []
					},
					"id": "obj-3"
				}
			}
		],
		"lines": []
	}
}
