{
	"patcher": {
		"fileversion": 1,
		"classnamespace": "box",
		"rect": [
			100,
			100,
			620,
			654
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
							614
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
									"text": "lyr.distance",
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
									"text": "Nearest of up to 25 stored reference vectors.",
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
									"text": "store references on the right: key, then values",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										260,
										70,
										330,
										20
									],
									"id": "obj-3"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "1 0 0 0",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										260,
										95,
										61,
										22
									],
									"id": "obj-4"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "2 1 1 1",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										350,
										95,
										61,
										22
									],
									"id": "obj-5"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "3 5 5 5",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										440,
										95,
										61,
										22
									],
									"id": "obj-6"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "compare on the left",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										20,
										70,
										200,
										20
									],
									"id": "obj-7"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "0 0 1",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										20,
										95,
										47,
										22
									],
									"id": "obj-8"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "4 5 6",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										95,
										95,
										47,
										22
									],
									"id": "obj-9"
								}
							},
							{
								"box": {
									"maxclass": "newobj",
									"text": "lyr.distance",
									"numinlets": 2,
									"numoutlets": 3,
									"outlettype": [
										"int",
										"list",
										"list"
									],
									"patching_rect": [
										20,
										160,
										260,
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
										200,
										60,
										22
									],
									"id": "obj-11"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "closest key",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										20,
										225,
										90,
										20
									],
									"id": "obj-12"
								}
							},
							{
								"box": {
									"maxclass": "newobj",
									"text": "prepend set",
									"numinlets": 1,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										120,
										200,
										89,
										22
									],
									"id": "obj-13"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										120,
										230,
										150,
										22
									],
									"id": "obj-14"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "its values",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										120,
										255,
										90,
										20
									],
									"id": "obj-15"
								}
							},
							{
								"box": {
									"maxclass": "newobj",
									"text": "prepend set",
									"numinlets": 1,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										290,
										200,
										89,
										22
									],
									"id": "obj-16"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										290,
										230,
										250,
										22
									],
									"id": "obj-17"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "distances, key 1 first",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										290,
										255,
										200,
										20
									],
									"id": "obj-18"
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
										"obj-10",
										1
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
										"obj-10",
										1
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
										"obj-10",
										1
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
										"obj-9",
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
							},
							{
								"patchline": {
									"source": [
										"obj-10",
										1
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
							},
							{
								"patchline": {
									"source": [
										"obj-10",
										2
									],
									"destination": [
										"obj-16",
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
										"obj-17",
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
					"text": "p store & match",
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
							614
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
									"text": "lyr.distance",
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
									"text": "Store references, then match inputs of any length.",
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
									"text": "1. clear the table",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										20,
										70,
										200,
										20
									],
									"id": "obj-3"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "clear",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										20,
										95,
										47,
										22
									],
									"id": "obj-4"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "2. store: the first number is the key (1 to 25), the rest the values",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										20,
										125,
										450,
										20
									],
									"id": "obj-5"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "1 1 2 3 4",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										20,
										150,
										75,
										22
									],
									"id": "obj-6"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "2 4 3 2 1",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										145,
										150,
										75,
										22
									],
									"id": "obj-7"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "5 2 2 2 2 2 2 2 2",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										270,
										150,
										131,
										22
									],
									"id": "obj-8"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "3. match: lists of any length compare after resampling to 350 elements",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										20,
										180,
										450,
										20
									],
									"id": "obj-9"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "1 2 3 4",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										20,
										205,
										61,
										22
									],
									"id": "obj-10"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "4 3 2 1",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										110,
										205,
										61,
										22
									],
									"id": "obj-11"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "2",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										200,
										205,
										33,
										22
									],
									"id": "obj-12"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "2.5 2.5",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										290,
										205,
										61,
										22
									],
									"id": "obj-13"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "bang",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										400,
										205,
										40,
										22
									],
									"id": "obj-14"
								}
							},
							{
								"box": {
									"maxclass": "newobj",
									"text": "lyr.distance",
									"numinlets": 2,
									"numoutlets": 3,
									"outlettype": [
										"int",
										"list",
										"list"
									],
									"patching_rect": [
										20,
										250,
										260,
										22
									],
									"id": "obj-15"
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
										290,
										60,
										22
									],
									"id": "obj-16"
								}
							},
							{
								"box": {
									"maxclass": "newobj",
									"text": "prepend set",
									"numinlets": 1,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										120,
										290,
										89,
										22
									],
									"id": "obj-17"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										120,
										320,
										150,
										22
									],
									"id": "obj-18"
								}
							},
							{
								"box": {
									"maxclass": "newobj",
									"text": "prepend set",
									"numinlets": 1,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										290,
										290,
										89,
										22
									],
									"id": "obj-19"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										290,
										320,
										250,
										22
									],
									"id": "obj-20"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "bang compares the last input again; an empty table sends nothing",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										20,
										360,
										450,
										20
									],
									"id": "obj-21"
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
										"obj-15",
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
										"obj-15",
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
										"obj-15",
										1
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
										"obj-15",
										1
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
										"obj-15",
										1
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
										"obj-15",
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
										"obj-15",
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
										"obj-15",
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
										"obj-15",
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
										"obj-16",
										0
									]
								}
							},
							{
								"patchline": {
									"source": [
										"obj-15",
										1
									],
									"destination": [
										"obj-17",
										0
									]
								}
							},
							{
								"patchline": {
									"source": [
										"obj-17",
										0
									],
									"destination": [
										"obj-18",
										0
									]
								}
							},
							{
								"patchline": {
									"source": [
										"obj-15",
										2
									],
									"destination": [
										"obj-19",
										0
									]
								}
							},
							{
								"patchline": {
									"source": [
										"obj-19",
										0
									],
									"destination": [
										"obj-20",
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
					"text": "p metrics",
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
							614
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
									"text": "lyr.distance",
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
									"text": "Metric, order and element weights.",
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
									"maxclass": "message",
									"text": "mode 0",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										20,
										95,
										54,
										22
									],
									"id": "obj-3"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "mode 1",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										135,
										95,
										54,
										22
									],
									"id": "obj-4"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "mode 2",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										250,
										95,
										54,
										22
									],
									"id": "obj-5"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "order 4",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										365,
										95,
										61,
										22
									],
									"id": "obj-6"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "useweights 0",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										20,
										130,
										96,
										22
									],
									"id": "obj-7"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "useweights 1",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										135,
										130,
										96,
										22
									],
									"id": "obj-8"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "weights 1 3",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										250,
										130,
										89,
										22
									],
									"id": "obj-9"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "weights 1",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										365,
										130,
										75,
										22
									],
									"id": "obj-10"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "mode: 0 Manhattan, 1 Euclidean, 2 Minkowsky (order 3, or the last order message)",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										20,
										65,
										520,
										20
									],
									"id": "obj-11"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "weights: stretched over the 350 elements; used while useweights is 1",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										20,
										165,
										520,
										20
									],
									"id": "obj-12"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "1 2 2",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										360,
										190,
										47,
										22
									],
									"id": "obj-13"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "1 5",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										20,
										190,
										33,
										22
									],
									"id": "obj-14"
								}
							},
							{
								"box": {
									"maxclass": "newobj",
									"text": "lyr.distance @mode 0",
									"numinlets": 2,
									"numoutlets": 3,
									"outlettype": [
										"int",
										"list",
										"list"
									],
									"patching_rect": [
										20,
										240,
										360,
										22
									],
									"id": "obj-15"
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
										280,
										60,
										22
									],
									"id": "obj-16"
								}
							},
							{
								"box": {
									"maxclass": "newobj",
									"text": "prepend set",
									"numinlets": 1,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										290,
										280,
										89,
										22
									],
									"id": "obj-17"
								}
							},
							{
								"box": {
									"maxclass": "message",
									"text": "",
									"numinlets": 2,
									"numoutlets": 1,
									"outlettype": [
										""
									],
									"patching_rect": [
										290,
										310,
										250,
										22
									],
									"id": "obj-18"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "Manhattan: 1 5 against 2 2 is 4; Euclidean: the square root of 10",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										20,
										350,
										520,
										20
									],
									"id": "obj-19"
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
										"obj-15",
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
										"obj-15",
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
										"obj-15",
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
										"obj-15",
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
										"obj-15",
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
										"obj-15",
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
										"obj-15",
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
										"obj-15",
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
										"obj-15",
										1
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
										"obj-15",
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
										"obj-16",
										0
									]
								}
							},
							{
								"patchline": {
									"source": [
										"obj-15",
										2
									],
									"destination": [
										"obj-17",
										0
									]
								}
							},
							{
								"patchline": {
									"source": [
										"obj-17",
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
							614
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
									"text": "lyr.distance",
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
									"text": "Nearest of up to 25 stored reference vectors",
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
									"text": "0: Input vector: a list, or one number for every element. Also weights, order, bang, clear and the attribute messages.",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										30,
										96,
										580,
										34
									],
									"id": "obj-4"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "1: A reference: the key (1 to 25) followed by its values. A number here is an input as on the left.",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										30,
										132,
										580,
										34
									],
									"id": "obj-5"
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
										178,
										300,
										22
									],
									"fontsize": 13,
									"fontface": 1,
									"id": "obj-6"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "0: The key of the closest reference, as a float.",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										30,
										204,
										580,
										20
									],
									"id": "obj-7"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "1: The closest reference's values, as they were stored.",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										30,
										226,
										580,
										20
									],
									"id": "obj-8"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "2: The distance to each reference, key 1 first, up to the highest key stored.",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										30,
										248,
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
										280,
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
									"text": "int: Every element of the input vector takes the number; compares and sends.",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										30,
										306,
										580,
										20
									],
									"id": "obj-11"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "float: Every element of the input vector takes the number; compares and sends.",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										30,
										328,
										580,
										20
									],
									"id": "obj-12"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "list: Left inlet: the new input vector; compares and sends. Right inlet: stores a reference, key first; sends nothing.",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										30,
										350,
										580,
										34
									],
									"id": "obj-13"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "clear: Empties the table of references.",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										30,
										386,
										580,
										20
									],
									"id": "obj-14"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "bang: Compares the last input again.",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										30,
										408,
										580,
										20
									],
									"id": "obj-15"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "weights: Element weights, stretched over the 350 elements; used while useweights is 1. Compares and sends.",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										30,
										430,
										580,
										34
									],
									"id": "obj-16"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "order: The exponent of the Minkowsky metric (at least 1), used while mode is 2. Compares and sends.",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										30,
										466,
										580,
										34
									],
									"id": "obj-17"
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
										512,
										300,
										22
									],
									"fontsize": 13,
									"fontface": 1,
									"id": "obj-18"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "useweights: 1: the weights count (default 0).",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										30,
										538,
										580,
										20
									],
									"id": "obj-19"
								}
							},
							{
								"box": {
									"maxclass": "comment",
									"text": "mode: Metric: 0 Manhattan, 1 Euclidean, 2 Minkowsky of order 3 until an order message (default 1). Setting the mode resets the order.",
									"numinlets": 1,
									"numoutlets": 0,
									"patching_rect": [
										30,
										560,
										580,
										34
									],
									"id": "obj-20"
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
