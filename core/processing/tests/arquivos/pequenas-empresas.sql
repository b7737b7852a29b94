-- The small-business product's database of one establishment, as far as the exchange reads and
-- writes it.
create table TBL_FINANCEIRO_TRANSACAO_HISTORICOS (
  CD_HISTORICO integer not null primary key,
  CD_USUARIO integer, CD_USUARIOAT integer,
  DS_HISTORICO varchar(100),
  DT_CADASTRO timestamp, DT_ATUALIZACAO timestamp,
  X_REGISTRO_EXCLUIDO varchar(5)
);
create table TBL_FINANCEIRO_TRANSACAO_CONFIGURACOES_MASCARAS (
  NR_GRUPO integer not null, NR_CLASSIFICACAO integer not null,
  NR_NATUREZA integer, NR_TIPO integer, DS_MASCARA varchar(30),
  CD_USUARIO integer, CD_USUARIOAT integer,
  DT_CADASTRO timestamp, DT_ATUALIZACAO timestamp,
  primary key (NR_GRUPO, NR_CLASSIFICACAO)
);
create table TBL_FINANCEIRO_TRANSACAO_PLANO_CONTA (
  CD_CONTA bigint not null primary key,
  CD_USUARIO integer, CD_USUARIOAT integer,
  DS_CONTA varchar(50), DS_CLASSIFICACAO varchar(30),
  CD_TIPO_CONTA integer, CD_NATUREZA_SALDO integer, CD_MODALIDADE_CONTA integer,
  CD_CONTA_CTB_CONTABILIDADE bigint,
  DT_CADASTRO timestamp, DT_ATUALIZACAO timestamp,
  X_REGISTRO_EXCLUIDO varchar(5)
);
create table TBL_EMPRESAS (
  CD_EMPRESA integer not null primary key,
  CD_EMPRESA_INTEGRACAO_CONTABIL integer,
  CD_FILIAL_INTEGRACAO_CONTABIL integer
);
create table TBL_FINANCEIRO_TRANSACAO_CAIXA (
  CD_CAIXA integer not null primary key,
  CD_EMPRESA integer not null,
  DT_CAIXA date not null,
  CD_CONTA_CTB bigint,
  NR_TIPO_MOVIMENTO integer,
  CD_HISTORICO integer,
  DS_HISTORICO varchar(200),
  VL_LANCAMENTO numeric(18,2),
  CD_TRANSACAO integer,
  NR_CPFCNPJ varchar(20),
  CD_LANCAMENTO_CR integer,
  CD_LANCAMENTO_CP integer,
  X_REGISTRO_EXCLUIDO integer default 0
);
create table TBL_ENDERECO_CIDADES (
  CD_RAIS integer not null primary key,
  DS_CIDADE varchar(60)
);
create table PESSOA (
  NOMEPESSOA varchar(100), TIPOINSCR integer, INSCRFEDERAL varchar(20), SUFRAMA varchar(20),
  SEQUENCIA integer, LOGRADPESSOA varchar(20), ENDERECOPESSOA varchar(100), NUMENDERPESSOA varchar(10),
  COMPLENDERPESSOA varchar(60), BAIRROENDERPESSOA varchar(60), SIGLAESTADO char(2), IBGE integer,
  CEPENDERPESSOA varchar(10), DDDFONE varchar(4), NUMEROFONE varchar(15), PRODUTRURAL char(1),
  INSCRPROD varchar(20), INSCRESTAD varchar(25), INSCRMUNIC varchar(20), CODIGOATIVFEDERAL varchar(10),
  EMAIL varchar(100), PAGINAINTERNET varchar(100), FORMADUPLICATAPARCELA integer
);
