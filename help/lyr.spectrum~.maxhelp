{
	"patcher": {
		"fileversion": 1,
		"classnamespace": "box",
		"rect": [
			100,
			100,
			620,
			624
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
							584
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
									"text": "lyr.spectrum~",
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
									"text": "Magnitude spectrum of a signal, in overlapped FFT frames, sent as lists.",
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
									"maxclass": "comment",
									"text": "window size 1024, 2 overlapping frames",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										250,
										180,
										300,
										20
									],
									"id": "obj-3"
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
										100,
										89,
										22
									],
									"id": "obj-4"
								}
							},
							{
								"box": {
									"maxclass": "ezdac~",
									"numinlets": 2,
									"numoutlets": 0,
									"outlettype": [],
									"patching_rect": [
										540,
										70,
										45,
										45
									],
									"id": "obj-5"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "start audio",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										530,
										120,
										80,
										20
									],
									"id": "obj-6"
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
										100,
										68,
										22
									],
									"id": "obj-7"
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
										100,
										68,
										22
									],
									"id": "obj-8"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "interval 50",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										320,
										100,
										89,
										22
									],
									"id": "obj-9"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "interval 10",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										420,
										100,
										89,
										22
									],
									"id": "obj-10"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "smooth 1",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										120,
										135,
										68,
										22
									],
									"id": "obj-11"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "smooth 10",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										220,
										135,
										75,
										22
									],
									"id": "obj-12"
								}
							},
							{
								"box": {
									"maxclass": "newobj",
									"text": "lyr.spectrum~ 1024 2",
									"numinlets": 1,
									"numoutlets": 1,
									"outlettype": [
										"list"
									],
									"patching_rect": [
										20,
										180,
										152,
										22
									],
									"id": "obj-13"
								}
							},
							{
								"box": {
									"maxclass": "multislider",
									"numinlets": 1,
									"numoutlets": 2,
									"outlettype": [
										"",
										""
									],
									"patching_rect": [
										20,
										220,
										520,
										150
									],
									"size": 512,
									"setminmax": [
										-126.0,
										0.0
									],
									"slidercolor": [
										0.2,
										0.4,
										0.8,
										1.0
									],
									"id": "obj-14"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "one list per polling interval, from the low to the high domain edge; decibels by default",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										20,
										380,
										520,
										34
									],
									"id": "obj-15"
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
										"obj-13",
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
										"obj-13",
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
										"obj-13",
										0
									]
								}
							},
							{
								"patchline": {
									"source": [
										"obj-9",
										0
									],
									"destination": [
										"obj-13",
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
										"obj-13",
										0
									]
								}
							},
							{
								"patchline": {
									"source": [
										"obj-11",
										0
									],
									"destination": [
										"obj-13",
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
										"obj-13",
										0
									]
								}
							},
							{
								"patchline": {
									"source": [
										"obj-13",
										0
									],
									"destination": [
										"obj-14",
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
							584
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
									"text": "lyr.spectrum~",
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
									"text": "Amplitude and frequency scales, resizing.",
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
									"maxclass": "newobj",
									"text": "lyr.spectrum~ 2048 4 @logfreq 1 @resize 1",
									"numinlets": 1,
									"numoutlets": 1,
									"outlettype": [
										"list"
									],
									"patching_rect": [
										20,
										200,
										299,
										22
									],
									"id": "obj-4"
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
									"id": "obj-5"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "magnitudes",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										120,
										112,
										150,
										20
									],
									"id": "obj-6"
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
										120,
										140,
										68,
										22
									],
									"id": "obj-7"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "decibels",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										120,
										162,
										150,
										20
									],
									"id": "obj-8"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "logfreq 0",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										270,
										90,
										75,
										22
									],
									"id": "obj-9"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "linear frequency axis",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										270,
										112,
										150,
										20
									],
									"id": "obj-10"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "logfreq 1",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										270,
										140,
										75,
										22
									],
									"id": "obj-11"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "logarithmic frequency axis",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										270,
										162,
										150,
										34
									],
									"id": "obj-12"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "resize 0",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										420,
										90,
										68,
										22
									],
									"id": "obj-13"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "one entry per bin",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										420,
										112,
										150,
										20
									],
									"id": "obj-14"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "resize 1",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										420,
										140,
										68,
										22
									],
									"id": "obj-15"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "256 entries",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										420,
										162,
										150,
										20
									],
									"id": "obj-16"
								}
							},
							{
								"box": {
									"maxclass": "ezdac~",
									"numinlets": 2,
									"numoutlets": 0,
									"outlettype": [],
									"patching_rect": [
										20,
										130,
										45,
										45
									],
									"id": "obj-17"
								}
							},
							{
								"box": {
									"maxclass": "multislider",
									"numinlets": 1,
									"numoutlets": 2,
									"outlettype": [
										"",
										""
									],
									"patching_rect": [
										20,
										240,
										520,
										150
									],
									"size": 256,
									"setminmax": [
										-126.0,
										0.0
									],
									"id": "obj-18"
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
										"obj-4",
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
										"obj-4",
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
										"obj-4",
										0
									]
								}
							},
							{
								"patchline": {
									"source": [
										"obj-9",
										0
									],
									"destination": [
										"obj-4",
										0
									]
								}
							},
							{
								"patchline": {
									"source": [
										"obj-11",
										0
									],
									"destination": [
										"obj-4",
										0
									]
								}
							},
							{
								"patchline": {
									"source": [
										"obj-13",
										0
									],
									"destination": [
										"obj-4",
										0
									]
								}
							},
							{
								"patchline": {
									"source": [
										"obj-15",
										0
									],
									"destination": [
										"obj-4",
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
										"obj-18",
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
					"text": "p domain",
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
							584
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
									"text": "lyr.spectrum~",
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
									"text": "The analysed frequency range, in Hz.",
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
									"text": "cycle~ 440",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										"signal"
									],
									"patching_rect": [
										20,
										90,
										82,
										22
									],
									"id": "obj-3"
								}
							},
							{
								"box": {
									"maxclass": "newobj",
									"text": "lyr.spectrum~ 4096 2 @domain 0 2000",
									"numinlets": 1,
									"numoutlets": 1,
									"outlettype": [
										"list"
									],
									"patching_rect": [
										20,
										200,
										257,
										22
									],
									"id": "obj-4"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "domain 0 2000",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										130,
										120,
										103,
										22
									],
									"id": "obj-5"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "domain 100 5000",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										260,
										120,
										117,
										22
									],
									"id": "obj-6"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "domain 0 22050",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										390,
										120,
										110,
										22
									],
									"id": "obj-7"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "low and high edge; a low edge below 0 or a high edge above half the sample rate is corrected and reported in the console",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										130,
										70,
										420,
										34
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
										560,
										150,
										45,
										45
									],
									"id": "obj-9"
								}
							},
							{
								"box": {
									"maxclass": "multislider",
									"numinlets": 1,
									"numoutlets": 2,
									"outlettype": [
										"",
										""
									],
									"patching_rect": [
										20,
										240,
										520,
										150
									],
									"size": 512,
									"setminmax": [
										-126.0,
										0.0
									],
									"id": "obj-10"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "the lists get shorter with the range: one entry per FFT bin between the edges",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										20,
										400,
										520,
										20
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
										"obj-4",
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
										"obj-4",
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
										"obj-4",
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
										"obj-4",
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
										"obj-10",
										0
									]
								}
							}
						]
					},
					"id": "obj-3"
				}
			},
			{
				"box": {
					"maxclass": "newobj",
					"text": "p ?",
					"numinlets": 0,
					"numoutlets": 0,
					"patching_rect": [
						350,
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
							584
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
									"text": "lyr.spectrum~",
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
									"text": "Magnitude spectrum of a signal, sent as lists",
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
									"text": "0: The signal to analyse. Attribute messages also arrive here.",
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
									"text": "0: One float per FFT bin from the low to the high edge of the domain (256 entries when resize is on).",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										30,
										154,
										580,
										34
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
										200,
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
									"text": "window-size: FFT window size in samples: even, 2 to 16384, not necessarily a power of two (default 1024).",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										30,
										226,
										580,
										34
									],
									"id": "obj-8"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "overlap: Number of overlapping frames, at least 1 (default 2).",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										30,
										262,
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
										294,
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
										320,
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
										352,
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
									"text": "logamp: Amplitude scale: 0 linear magnitudes, 1 decibels (default 1).",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										30,
										378,
										580,
										20
									],
									"id": "obj-13"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "logfreq: Frequency scale: 0 linear, 1 logarithmic, 50 entries for each factor e of frequency (default 0).",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										30,
										400,
										580,
										34
									],
									"id": "obj-14"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "domain: Low and high edge of the analysed range in Hz (default 0 to half the sample rate). A low edge below 0 becomes 0, a high edge above half the sample rate or below the low edge becomes half the sample rate; both are reported in the console.",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										30,
										436,
										580,
										48
									],
									"id": "obj-15"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "interval: Polling interval in milliseconds, 3 to 5000 (default 10).",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										30,
										486,
										580,
										20
									],
									"id": "obj-16"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "resize: 1 sends lists of 256 entries, every n-th bin of the range (default 0).",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										30,
										508,
										580,
										20
									],
									"id": "obj-17"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "smooth: Smoothing span N: each list moves 2 / (N + 1) of the way from the running smoothed spectrum, 1 turns smoothing off (default 5).",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										30,
										530,
										580,
										34
									],
									"id": "obj-18"
								}
							}
						],
						"lines": []
					},
					"id": "obj-4"
				}
			}
		],
		"lines": []
	}
}
