// General person-account maintenance: accounts matched to persons by name, corrected in bulk.
#include "core/plan/VornDPManutencaoContaCtbGeral_U.h"

#include "host/core/Excecoes.h"
#include "host/db/NDMConexao_U.h"
#include "host/db/NSQLCursor_U.h"
#include "host/framework/NAbridorClasses_U.h"
#include "host/framework/NControlesForm_U.h"
#include "host/framework/NDMGlobal_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NEstilo_U.h"
#include "host/framework/Nutilform_U.h"
#include "host/product/Wosfuncoes_U.h"

#include <QScopeGuard>
#include <memory>

namespace {
const QString kEmpresa = QStringLiteral("pCodigoEmpresa");
const QString kTipoConta = QStringLiteral("pTipoConta");
const QString kTipoPesquisa = QStringLiteral("pTipoPesquisa");
const QString kTipoOperacao = QStringLiteral("pTipoOperacao");
const QString kVerifique = QStringLiteral("\nVerifique a configuração do plano de contas.");
const QString kManutencao = QStringLiteral("TVornDPManutencaoContaCtb");
const QString kConsultaPessoa = QStringLiteral("TzEzuRUVozizu");

const QString kConta = QStringLiteral("ContaCtb");
const QString kDescricao = QStringLiteral("DescrConta");
const QString kPessoa = QStringLiteral("CodigoPessoa");
const QString kOriginal = QStringLiteral("CodigoPessoaOriginal");
const QString kPodeAlterar = QStringLiteral("PodeAlterar");
const QString kStyle = QStringLiteral("ControlaStyle");

// Row styles: a row that cannot change, a changed row (the ones the save takes), any other.
constexpr int kTravada = 0;
constexpr int kAlterada = 1;
constexpr int kNormal = 2;
constexpr int kVerde = Nutilestilo::RGB(0, 128, 0);

// The fallback covers an empty text, a non-numeric one and a number too large for an int, since
// toInt reports all three through ok.
int Inteiro(TnpqPowerParam& p, const QString& alias, int padrao)
{
    bool ok = false;
    const int v = p.Param(alias).GetAsString().trimmed().toInt(&ok);
    return ok ? v : padrao;
}

bool Vogal(QChar c)
{
    return c == u'A' || c == u'E' || c == u'I' || c == u'O' || c == u'U';
}

// Upper case folded to plain letters; any other character above 127 becomes a space.
QString Dobrar(const QString& palavra)
{
    // Upper case comes first, so the ranges below need only the capital letters. 0x178 is listed
    // because it is the capital of "ÿ" and lies outside the Latin-1 block.
    QString s = palavra.toUpper();
    for (QChar& c : s) {
        const char16_t u = c.unicode();
        // Y and its accented forms fold into I, so "Ruy" and "Rui" end up with the same letters.
        if (u == u'Y' || u == 0xDD || u == 0x178 || (u >= 0xCC && u <= 0xCF))
            c = u'I';
        else if (u >= 0xC0 && u <= 0xC5)
            c = u'A';
        else if (u == 0xC7)
            c = u'C';
        else if (u >= 0xC8 && u <= 0xCB)
            c = u'E';
        else if (u == 0xD1)
            c = u'N';
        else if (u >= 0xD2 && u <= 0xD6)
            c = u'O';
        else if (u >= 0xD9 && u <= 0xDC)
            c = u'U';
        else if (u > 127)
            c = u' ';
    }
    return s;
}

// Each pattern needs a space on both sides, and the length removed leaves out the closing space:
// "CASA DA SERRA" becomes "CASA SERRA". A single word has no such spaces, so a connective passed
// on its own stays. That is why "das" still gives the "D" in the key ".KZ.D.TNT".
void TirarConectivos(QString& s)
{
    static const std::pair<const char*, int> conectivos[] = {{" DA ", 3}, {" DAS ", 4}, {" DE ", 3}, {" DI ", 3},
                                                             {" DO ", 3}, {" DOS ", 4}, {" E ", 2}};
    // The search restarts from the beginning after each removal. The space left behind can open
    // the next match, so " DE DE X" shrinks to " DE X" and then to " X".
    for (const auto& [texto, tamanho] : conectivos)
        for (int i; (i = s.indexOf(QLatin1String(texto))) >= 0;)
            s.remove(i, tamanho);
}

// One scan: a character equal to the next is dropped, the scan going on with the next position.
void TirarDobradas(QString& s)
{
    // The length is taken before any removal, so the inner test against the current size keeps the
    // index in range once the text has shrunk. "CARROCA" becomes "CAROCA", while a run of three
    // such as "AAA" keeps two, because the scan moves on after each removal.
    const int tamanho = int(s.size());
    for (int i = 0; i < tamanho - 1; ++i)
        if (i + 1 < s.size() && s[i] == s[i + 1])
            s.remove(i, 1);
}

// Turns a folded word into its consonant sounds by looking at one character on each side. A null
// QChar stands for the missing neighbour at either end and matches no letter. The input must
// already be upper case without accents, as Dobrar leaves it, or the letters fall into the default
// case and vanish.
QString Codificar(const QString& s)
{
    QString chave;
    const int n = int(s.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = s[i];
        const QChar prox = i + 1 < n ? s[i + 1] : QChar();
        const QChar ant = i > 0 ? s[i - 1] : QChar();
        switch (c.unicode()) {
        case u'B': case u'D': case u'F': case u'J': case u'K': case u'L': case u'M':
        case u'N': case u'R': case u'T': case u'V': case u'X':
            chave += c;
            break;
        // C takes the sound of what follows: "CHAVE" gives "XV", "CASA" starts with K and "CELSO"
        // with S. Before any other consonant or at the end of the word it adds nothing, so "CLARA"
        // gives "LR".
        case u'C':
            if (prox == u'H')
                chave += u'X';
            else if (prox == u'A' || prox == u'O' || prox == u'U')
                chave += u'K';
            else if (prox == u'E' || prox == u'I')
                chave += u'S';
            break;
        // Only E softens the G: "GELO" gives "JL" and "GIRO" gives "GR".
        case u'G':
            chave += prox == u'E' ? u'J' : u'G';
            break;
        // The H of "PH" needs no skipping here, as the default case drops it on the next turn.
        case u'P':
            chave += prox == u'H' ? u'F' : u'P';
            break;
        case u'Q':
            chave += prox == u'U' ? u'K' : u'Q';
            break;
        // S counts only before a vowel or H. Between two vowels it sounds as Z, so "CASA" gives
        // "KZ", and at the start of a word it stays S. Doubled letters are already gone by now, so
        // "PASSO" arrives as "PASO" and gives "PZ".
        case u'S':
            if (Vogal(prox))
                chave += Vogal(ant) ? u'Z' : u'S';
            else if (prox == u'H')
                chave += u'X';
            break;
        case u'W':
            chave += u'V';
            break;
        // A closing Z is written as S, so "LUZ" gives "LS" while "ZEBRA" gives "ZBR".
        case u'Z':
            chave += prox.isNull() || prox == u' ' ? u'S' : u'Z';
            break;
        default:   // vowels, H, Y and anything outside B to Z
            break;
        }
    }
    return chave;
}

// The words of a description or name, without "Ltda".
QStringList Palavras(const QString& texto)
{
    // Repeated spaces yield empty words. They are harmless, because an empty word has an empty key
    // and both callers drop empty keys.
    QStringList palavras = texto.split(QLatin1Char(' '));
    palavras.removeIf([](const QString& p) { return p.compare(QLatin1String("LTDA"), Qt::CaseInsensitive) == 0; });
    return palavras;
}

// The style does more than colour the row: actGravarExecute saves exactly the rows that carry
// kAlterada. A locked row gets kTravada whatever its person is, so it can never be picked up by
// the save.
int EstiloDaLinha(bool podeAlterar, const QVariant& pessoa, const QVariant& original)
{
    if (!podeAlterar)
        return kTravada;
    // Null is compared apart from the number, so a person set where there was none counts as a
    // change, and two nulls count as equal. The integers are compared only when both sides hold a
    // value.
    const bool diferente = pessoa.isNull() != original.isNull() || (!pessoa.isNull() && pessoa.toInt() != original.toInt());
    return diferente ? kAlterada : kNormal;
}
} // namespace

// ---------------------------------------------------------------- name key

QString TVornDPManutencaoContaCtbGeral::ChavePalavra(const QString& palavra)
{
    try {
        // The order of the steps matters: folding first lets "É" match the plain patterns, and
        // doubled letters must go before the coding, which looks at neighbours. For "Carroça" the
        // text goes through "CARROCA" and "CAROCA" to "KRK".
        QString s = Dobrar(palavra);
        TirarConectivos(s);
        TirarDobradas(s);
        return Codificar(s);
    } catch (...) {
        return QString();
    }
}

QString TVornDPManutencaoContaCtbGeral::ChaveNome(const QString& nome)
{
    QString chave;
    for (const QString& palavra : Palavras(nome)) {
        const QString k = ChavePalavra(palavra);
        // Words made of vowels alone, such as "E", have no key and leave no lone dot. The dot
        // before each key marks the start of a word, and BuscaParcial relies on it to match short
        // keys only there.
        if (!k.isEmpty())
            chave += QLatin1Char('.') + k;
    }
    return chave;
}

// ---------------------------------------------------------------- set-up

TVornDPManutencaoContaCtbGeral::TVornDPManutencaoContaCtbGeral()
{
    CaptionProcesso = QStringLiteral("Manutenção de Contas Clientes e Fornecedores Geral");
    Menu.categoria = QStringLiteral("15 Utilitários\\100 Plano de Contas");
    Menu.caption = CaptionProcesso;
    Menu.indice = 152;
    using T = TnTipoParam;
    npqPowerParam.Add({
        TnDefParam(kEmpresa, QString(), T::Inteiro).Dicionario(QStringLiteral("CodigoEmpresa")).Oculto(),
        TnDefParam(kTipoConta, QStringLiteral("Tipo da Conta"), T::Combo, QStringLiteral("1"))
            .Itens(QStringLiteral("Fornecedores=1;Clientes=2;")).Requerido()
            .Hint(QStringLiteral("Informe se as contas serão dos fornecedores ou dos clientes")),
        TnDefParam(kTipoPesquisa, QStringLiteral("Tipo da Pesquisa"), T::Combo, QStringLiteral("1"))
            .Itens(QStringLiteral("Razão Social Completa=1;Razão Social Parcial=2;")).Requerido()
            .Hint(QStringLiteral("Informe se os fornecedores ou clientes serão localizados pela Razão Social Completa ou Parcial")),
        TnDefParam(kTipoOperacao, QStringLiteral("Tipo da Operação"), T::Combo, QStringLiteral("1"))
            .Itens(QStringLiteral("Consultar relacionamentos existentes=1;Configurar relacionamentos=2")).Requerido()
            .Hint(QStringLiteral("Informe o tipo da operação desejada")),
    });
    npqPowerParam.AddAction(QStringLiteral("actPesquisarPessoa"), [this](TnAction&) { PesquisarPessoa(); });
    CriarCampos();
    LigarEventos();
    SetTeveAlteracao(false);
}

void TVornDPManutencaoContaCtbGeral::CriarCampos()
{
    TnClientDataSet& ds = *nClientDataSet;
    ds.AddField(kConta, ftLargeint)->DisplayLabel = QStringLiteral("Conta Contábil");
    ds.AddField(kDescricao, ftString, 50)->DisplayLabel = QStringLiteral("Descrição");
    TField* pessoa = ds.AddField(kPessoa, ftInteger);
    pessoa->DisplayLabel = QStringLiteral("Código Pessoa");
    pessoa->Dicionario = QStringLiteral("CODIGOPESSOA");
    ds.AddField(kOriginal, ftInteger)->Visible = false;
    ds.AddField(kPodeAlterar, ftBoolean)->Visible = false;
    ds.AddField(kStyle, ftInteger)->Visible = false;
    // The fields are declared before the dataset is created from them. CodigoPessoaOriginal,
    // PodeAlterar and ControlaStyle are hidden working columns that the events and the save read
    // from each row.
    ds.CreateDataSet();
    ds.FieldByName(kConta)->ReadOnly = true;
    ds.FieldByName(kDescricao)->ReadOnly = true;
    Nutilestilo::SetCampoStyle(ds, kStyle);
    // Only the locked and the changed styles are registered here; a row with kNormal gets no style
    // of its own.
    Nutilestilo::AddEstiloValor(ds, QString::number(kTravada), Nutilestilo::Estilo(false, Nutilestilo::clGrayText));
    Nutilestilo::AddEstiloValor(ds, QString::number(kAlterada), Nutilestilo::Estilo(false, kVerde));
}

// The handlers tell the program's own changes from the user's by ControlsDisabled. Code that fills
// or corrects rows must therefore disable the controls first, as Executar and actGravarExecute do,
// or it is refused on locked rows and inserts and raises the pending-change flag.
void TVornDPManutencaoContaCtbGeral::LigarEventos()
{
    TnClientDataSet& ds = *nClientDataSet;
    // rows come from the search only; while it fills the grid its controls are disabled
    ds.BeforeInsert = [](TnClientDataSet* d) {
        if (!d->ControlsDisabled())
            throw Exception(QStringLiteral("Não é permitido incluir registro nesta tabela!"));
    };
    // A locked row refuses the edit with a silent Abort, unlike the insert, which explains itself
    // in a message.
    ds.BeforeEdit = [](TnClientDataSet* d) {
        if (!d->ControlsDisabled() && !d->FieldByName(kPodeAlterar)->AsBoolean())
            Abort();
    };
    ds.AfterEdit = [this](TnClientDataSet* d) {
        if (!d->ControlsDisabled())
            SetTeveAlteracao(true);
    };
    // the row style follows the row on every post: a person changed from the original is green
    ds.BeforePost = [](TnClientDataSet* d) {
        d->FieldByName(kStyle)->SetAsInteger(EstiloDaLinha(d->FieldByName(kPodeAlterar)->AsBoolean(),
                                                           d->FieldByName(kPessoa)->Value(), d->FieldByName(kOriginal)->Value()));
    };
    ds.AfterPost = [this](TnClientDataSet* d) {
        if (!d->ControlsDisabled())
            SetTeveAlteracao(true);
    };
    // Cancelling one edit clears the flag only when the change log is empty, so changes already
    // posted on other rows stay pending.
    ds.AfterCancel = [this](TnClientDataSet* d) {
        if (d->ChangeCount() == 0)
            SetTeveAlteracao(false);
    };
    // Operation 1 shows the accounts already tied to a person, which are the locked rows, and
    // operation 2 shows those that can still be configured. The test reads FTipoOperacao at the
    // time of filtering, not a copy taken when the events were attached.
    ds.OnFilterRecord = [this](TnClientDataSet* d, bool& aceitar) {
        const bool podeAlterar = d->FieldByName(kPodeAlterar)->AsBoolean();
        aceitar = FTipoOperacao == 1 ? !podeAlterar : FTipoOperacao == 2 ? podeAlterar : true;
    };
}

void TVornDPManutencaoContaCtbGeral::DepoisConfigurar(Nutilform::TnForm* form)
{
    TnDMPowerParamTab::DepoisConfigurar(form);
    // Without a form there is no toolbar to extend, and the action added in the constructor
    // remains the way to reach PesquisarPessoa.
    if (!form)
        return;
    Nutilform::CriarToolButtonAcao(form, QStringLiteral("actPesquisarPessoa"), QStringLiteral("Pesquisar Cliente/Fornecedor"),
                                   QStringLiteral("Pesquisar Cliente/Fornecedor"), QStringLiteral("F6"), 0,
                                   [this](TnAction&) { PesquisarPessoa(); });
    SetTeveAlteracao(false);
}

void TVornDPManutencaoContaCtbGeral::ConfigurarDBGrid(Nutilform::TnGrade* grade)
{
    grade->SetEditavel(true);
    grade->SetPermiteInserir(false);
    // With the account and its description locked, the person is the only visible column the user
    // can type in.
    for (const QString& campo : {kConta, kDescricao})
        grade->SetColunaSomenteLeitura(campo, true);
}

// ---------------------------------------------------------------- search

void TVornDPManutencaoContaCtbGeral::LerParametros()
{
    const QString empresa = npqPowerParam.Param(kEmpresa).GetAsString().trimmed();
    // An empty company parameter falls back to the company currently selected.
    FCodigoEmpresa = empresa.isEmpty() ? SelecaoAtual().Valor(QStringLiteral("CodigoEmpresa")).toInt() : empresa.toInt();
    FTipoConta = Inteiro(npqPowerParam, kTipoConta, 1);
    FTipoPesquisa = Inteiro(npqPowerParam, kTipoPesquisa, 1);
    // The fallback here is 0, not the combo's default of 1: an unreadable operation leaves the
    // grid unfiltered instead of hiding rows.
    FTipoOperacao = Inteiro(npqPowerParam, kTipoOperacao, 0);
}

void TVornDPManutencaoContaCtbGeral::ValidarDado()
{
    TnDMPowerParamTab::ValidarDado();
    // The fields must be loaded before the query, which takes the company from FCodigoEmpresa.
    LerParametros();
    auto c = ConexaoHost().ExecuteQuery(QStringLiteral("select USAGRUPESSOAPADRAO from CFGEMPRESAGEM where CODIGOEMPRESA = :e"),
                                        {{QStringLiteral("e"), FCodigoEmpresa}});
    // A company with no configuration row is refused with the same message as one that has the
    // option turned off.
    if (!c->Next() || c->Value(0).toString().trimmed() != QLatin1String("1"))
        throw Exception(QStringLiteral("Esta empresa não usa grupo de clientes/fornecedores!"));
}

// Reads the group once and builds the indexes that spare the searches a pass over all persons for
// each account. The list order matters: positions rise in the order of the query, and both
// searches settle ties in favour of the lowest position. The column name is joined into the SQL
// because a column cannot be a bound value; Executar passes one of two fixed names.
void TVornDPManutencaoContaCtbGeral::LerPessoas(int grupo, const QString& colunaReserva, bool chaves, TPessoas& p)
{
    // persons without a registration last on both engines
    auto c = ConexaoHost().ExecuteQuery(QStringLiteral("select P.CODIGOPESSOA, P.NOMEPESSOA, R.") + colunaReserva
                                            + QStringLiteral(" from GRUPESSOACONTACTB R join PESSOA P on P.CODIGOPESSOA = "
                                                             "R.CODIGOPESSOA where R.CODIGOGRUPESSOA = :g order by case when "
                                                             "P.INSCRFEDERAL is null then 1 else 0 end, P.INSCRFEDERAL, "
                                                             "P.CODIGOPESSOA"),
                                        {{QStringLiteral("g"), grupo}});
    while (c->Next()) {
        const int pos = int(p.lista.size());
        // This reference holds only until the next emplace_back, which may move the vector. The
        // indexes store positions for that reason.
        TPessoa& pessoa = p.lista.emplace_back();
        pessoa.codigo = c->Value(0).toInt();
        pessoa.nome = c->Value(1).toString().trimmed();
        pessoa.reservada = c->Value(2).toLongLong();
        p.porNome[pessoa.nome].push_back(pos);
        // A null reservation reads as 0 and is left out, so persons without a reserved account are
        // never found through this index.
        if (pessoa.reservada != 0)
            p.porReserva[pessoa.reservada].push_back(pos);
        if (!chaves)
            continue;
        // the whole key is kept: the persons' list is in memory only
        pessoa.chave = ChaveNome(pessoa.nome);
        // Every start of every word key is indexed, so a lookup of a shortened word is a single
        // hash access. The key ".KZ.D.TNT" files the person under K, KZ, D, T, TN and TNT.
        for (const QString& palavra : pessoa.chave.split(QLatin1Char('.'), Qt::SkipEmptyParts))
            for (int n = 1; n <= palavra.size(); ++n) {
                std::vector<int>& posicoes = p.porPrefixo[palavra.left(n)];
                // Two words of one name can share a start: "Casa Carro" gives KZ and KR, both
                // filed under K. Positions are added in rising order, so looking at the last one
                // is enough to keep a person from being listed twice.
                if (posicoes.empty() || posicoes.back() != pos)
                    posicoes.push_back(pos);
            }
    }
}

TVornDPManutencaoContaCtbGeral::TCandidato TVornDPManutencaoContaCtbGeral::BuscaCompleta(const TPessoas& p,
                                                                                        const QString& descricao,
                                                                                        qint64 conta) const
{
    TCandidato r;
    // The match is exact, including case and accents; both texts were only trimmed.
    const auto it = p.porNome.constFind(descricao);
    if (it == p.porNome.cend())
        return r;
    // The first position is the earliest in the query's order, so among persons of the same name
    // one with a federal registration comes before one without.
    r.pessoa = p.lista[size_t(it->front())].codigo;
    // The lock looks only among the persons of that same name, and it may fall on another one than
    // the candidate. Executar then lets the locked person prevail.
    for (int pos : *it)
        if (p.lista[size_t(pos)].reservada == conta) {
            r.travada = p.lista[size_t(pos)].codigo;
            break;
        }
    return r;
}

// The persons a long word key (3 letters or more) reaches through the prefix index score that
// key's length at once; the short keys then add theirs to those persons only. Without a long key
// every person is compared: the short keys score through the index too.
TVornDPManutencaoContaCtbGeral::TCandidato TVornDPManutencaoContaCtbGeral::BuscaParcial(TPessoas& p, const QString& descricao,
                                                                                       qint64 conta) const
{
    QStringList longas, curtas;
    for (const QString& palavra : Palavras(descricao)) {
        const QString k = ChavePalavra(palavra);
        // "Casa das Tintas" splits into the long key TNT and the short keys ".KZ" and ".D". The
        // dot makes a short key match only at the start of a word, as one or two letters would
        // otherwise turn up inside many keys.
        if (k.size() > 2)
            longas << k;
        else if (!k.isEmpty())
            curtas << QLatin1Char('.') + k;
    }
    TCandidato r;
    int melhor = 0;
    // r.pessoa holds a position here, not a person code, until the end of the method. Equal scores
    // go to the lower position, which must be tested because tocadas follows the order of the keys
    // and not that of the list.
    const auto comparar = [&](int pos, int pontos) {
        if (pontos > melhor || (pontos == melhor && pontos > 0 && pos < r.pessoa)) {
            melhor = pontos;
            r.pessoa = pos;
        }
    };
    // A short key scores once per person, however many words it matches, and its dot is not
    // counted: ".KZ" is worth 2.
    const auto pontosCurtos = [&](const TPessoa& ps) {
        int pontos = 0;
        for (const QString& k : curtas)
            if (ps.chave.contains(k))
                pontos += int(k.size()) - 1;
        return pontos;
    };
    // Returns the first person holding this account as reservation that also passes the given
    // test, or -1.
    const auto posicaoTravada = [&](auto&& filtrada) {
        const auto it = p.porReserva.constFind(conta);
        if (it != p.porReserva.cend())
            for (int pos : *it)
                if (filtrada(pos))
                    return pos;
        return -1;
    };

    // the scores a list of keys gives through the prefix index, on the persons it reaches
    p.pontos.resize(p.lista.size());
    std::vector<int> tocadas;
    // ponto is the number of leading characters to skip: 1 drops the dot of the short keys, 0
    // takes the long ones whole. For "Casa das Tintas", a person with the key ".KZ.D.TNT" gets 3
    // from TNT and later 2 and 1 from the short keys, 6 in all, while one with only TNT stays at
    // 3.
    const auto somar = [&](const QStringList& chaves, int ponto) {
        for (const QString& k : chaves) {
            const auto it = p.porPrefixo.constFind(k.mid(ponto));
            if (it == p.porPrefixo.cend())
                continue;
            for (int pos : *it) {
                // A zero score means the person has not been reached yet. This works because empty
                // keys were dropped earlier, so each hit adds at least 1.
                if (p.pontos[size_t(pos)] == 0)
                    tocadas.push_back(pos);
                p.pontos[size_t(pos)] += int(k.size()) - ponto;
            }
        }
    };
    int travada = -1;
    r.pessoa = -1;
    if (longas.isEmpty()) {
        somar(curtas, 1);
        for (int pos : tocadas)
            comparar(pos, p.pontos[size_t(pos)]);
        // With short keys only, the reservation alone locks the row, whatever the name says.
        travada = posicaoTravada([](int) { return true; });
    } else {
        somar(longas, 0);
        for (int pos : tocadas)
            comparar(pos, p.pontos[size_t(pos)] + pontosCurtos(p.lista[size_t(pos)]));
        // With a long key, the reserved person locks the row only if one of the long keys reached
        // it. The test reads the scores, so it has to run before they are cleared.
        travada = posicaoTravada([&](int pos) { return p.pontos[size_t(pos)] > 0; });
    }
    // Only the touched positions are cleared, which is cheaper than wiping the whole list for
    // every account. Skipping this would carry scores over to the next account.
    for (int pos : tocadas)
        p.pontos[size_t(pos)] = 0;
    r.pessoa = r.pessoa >= 0 && melhor > 0 ? p.lista[size_t(r.pessoa)].codigo : 0;
    r.travada = travada >= 0 ? p.lista[size_t(travada)].codigo : 0;
    return r;
}

void TVornDPManutencaoContaCtbGeral::Executar()
{
    TnDMPowerParamTab::Executar();
    LerParametros();
    TnClientDataSet& ds = *nClientDataSet;
    // the grid's dataset, as the result form finds it (published by the run: the tab's grid shows it)
    npqPowerParam.SetObjeto(QStringLiteral("dataset"), static_cast<TnClientDataSet*>(nClientDataSet.get()));
    // The controls stay disabled for the whole fill, which also tells the events that these
    // inserts are the program's. The guard enables them again and closes the progress even when
    // one of the checks below throws.
    ds.DisableControls();
    auto fim = qScopeGuard([&] {
        SetProgresso(nullptr);
        ds.EnableControls();
    });
    // The filter stays off until AplicarOperacao, so the old rows are cleared and the new ones
    // added on the unfiltered set. The checks that follow come after the clearing, so a failed one
    // leaves the grid empty.
    ds.SetFiltered(false);
    ds.EmptyDataSet();
    if (Form())
        CriarProgresso();

    const bool fornecedores = FTipoConta == 1;
    SetProgressoTotal(0, fornecedores ? QStringLiteral("Criando lista de Fornecedores ...")
                                      : QStringLiteral("Criando lista de Clientes ..."));
    TnDMConexao& con = ConexaoHost();
    QString classif;
    // Kept as a QVariant so that an unset group can be told from a number.
    QVariant grupo;
    {
        auto c = con.ExecuteQuery(QStringLiteral("select CLASSIFFORNEC, CLASSIFCLIENTE, CODIGOGRUPESSOA from CFGPLANOESPEC "
                                                 "where CODIGOEMPRESA = :e"),
                                  {{QStringLiteral("e"), FCodigoEmpresa}});
        if (c->Next()) {
            classif = c->Value(fornecedores ? 0 : 1).toString().trimmed();
            grupo = c->Value(2);
        }
    }
    if (classif.isEmpty())
        throw EnParam(kTipoConta, QStringLiteral("A classificação para ")
                                      + (fornecedores ? QStringLiteral("fornecedores") : QStringLiteral("clientes"))
                                      + QStringLiteral(" não está configurada nesta empresa!") + kVerifique);
    if (grupo.isNull())
        throw EnParam(kTipoConta, QStringLiteral("O grupo de pessoa não está configurado nesta empresa!") + kVerifique);
    if (FTipoPesquisa != 1 && FTipoPesquisa != 2)
        throw Exception(QStringLiteral("Tipo de Pesquisa não definido!"));

    TPessoas pessoas;
    LerPessoas(grupo.toInt(), fornecedores ? QStringLiteral("CONTACTBFOR") : QStringLiteral("CONTACTBCLI"), FTipoPesquisa == 2,
               pessoas);

    TField* conta = ds.FieldByName(kConta);
    TField* descricao = ds.FieldByName(kDescricao);
    TField* pessoa = ds.FieldByName(kPessoa);
    TField* podeAlterar = ds.FieldByName(kPodeAlterar);
    // The configured classification loses its last level and gains a "%", so the accounts beside
    // the configured one are read too, not just those below it.
    auto c = con.ExecuteQuery(QStringLiteral("select CONTACTB, DESCRCONTA from PLANOESPEC where CODIGOEMPRESA = :e and "
                                             "TIPOCONTA = 2 and CLASSIFCONTA like :c order by CONTACTB"),
                              {{QStringLiteral("e"), FCodigoEmpresa},
                               {QStringLiteral("c"), Wosfuncoes_u::RetirarUltimoNivelClassificacao(classif) + QLatin1Char('%')}});
    while (c->Next()) {
        const qint64 numero = c->Value(0).toLongLong();
        const QString texto = c->Value(1).toString().trimmed();
        const TCandidato candidato = FTipoPesquisa == 1 ? BuscaCompleta(pessoas, texto, numero)
                                                        : BuscaParcial(pessoas, texto, numero);
        // CodigoPessoaOriginal is not filled here and stays null. A row with a candidate is
        // therefore posted as changed and will be saved unless the user alters it, while a row
        // without one is posted as normal.
        ds.Append();
        conta->SetValue(numero);
        // The cut fits the 50 characters of the field; the search above has already used the whole
        // text.
        descricao->SetAsString(texto.left(50));
        podeAlterar->SetAsBoolean(candidato.travada == 0);
        if (candidato.pessoa != 0) {
            pessoa->SetAsInteger(candidato.pessoa);
            SetTeveAlteracao(true);
        }
        // Written after the candidate so that the person who already holds the reservation
        // replaces it.
        if (candidato.travada != 0)
            pessoa->SetAsInteger(candidato.travada);
        ds.Post();
        IncProgressoTotal();
    }
    // The filled rows become the starting point, so the change log counts only what happens from
    // here on.
    ds.MergeChangeLog();
    AplicarOperacao();
    ds.First();
    npqPowerParam.ExecutarAction(QStringLiteral("nActConfigurarGrid"));
}

void TVornDPManutencaoContaCtbGeral::AplicarOperacao()
{
    nClientDataSet->SetFiltered(FTipoOperacao == 1 || FTipoOperacao == 2);
}

// ---------------------------------------------------------------- person search, save and cancel

void TVornDPManutencaoContaCtbGeral::PesquisarPessoa()
{
    // The chosen person is left in an open edit. It is posted when the user leaves the row or by
    // CheckBrowseMode at the start of the save.
    TnClientDataSet& ds = *nClientDataSet;
    if (!ds.Active() || ds.IsEmpty())
        return;
    if (!Nutilform::ClasseRegistrada(kConsultaPessoa)) {
        nShowMessage(QStringLiteral("A consulta de clientes/fornecedores não está disponível."));
        return;
    }
    const QVariant escolhida = Nutilform::ShowConsulta(kConsultaPessoa, QStringLiteral("CODIGOPESSOA"));
    // The lock is tested here because Edit on a locked row would end in the Abort of BeforeEdit.
    if (escolhida.isNull() || !ds.FieldByName(kPodeAlterar)->AsBoolean())
        return;
    if (ds.State() != dsEdit)
        ds.Edit();
    ds.FieldByName(kPessoa)->SetAsInteger(escolhida.toInt());
}

void TVornDPManutencaoContaCtbGeral::actGravarExecute()
{
    TnClientDataSet& ds = *nClientDataSet;
    // Closes an edit still open, so that BeforePost sets its style before the loop below looks for
    // changed rows.
    ds.CheckBrowseMode();
    if (!ds.Active() || ds.IsEmpty()) {
        SetTeveAlteracao(false);
        return;
    }
    LerParametros();
    if (Form())
        CriarProgresso();
    SetProgressoTotal(ds.RecordCount(), QStringLiteral("Atualizando dados..."));
    std::unique_ptr<TnDMPowerParam> manutencao(Nutilform::CriarDMNovo<TnDMPowerParam>(kManutencao));
    // Set before the null test, so the progress is also closed when the maintenance cannot be
    // created.
    auto fim = qScopeGuard([&] {
        manutencao.reset();
        SetProgresso(nullptr);
        SetTeveAlteracao(false);
    });
    if (!manutencao)
        throw Exception(QStringLiteral("A manutenção de contas de clientes e fornecedores não está disponível."));
    // The mode is passed on because it decides whether the maintenance asks before moving an
    // account onto a number that already exists; without a screen it goes ahead.
    if (ModoTela())
        manutencao->SetModoTela(true);
    else
        manutencao->ConfigurarSemTela();
    manutencao->npqPowerParam.Param(kEmpresa).SetAsString(QString::number(FCodigoEmpresa));
    TField* estilo = ds.FieldByName(kStyle);
    for (int linha = 1; linha <= ds.RecordCount(); ++linha) {
        ds.SetRecNo(linha);
        IncProgressoTotal();
        if (estilo->AsInteger() != kAlterada)
            continue;
        const QString pessoa = ds.FieldByName(kPessoa)->AsString();
        manutencao->npqPowerParam.Param(QStringLiteral("pContaCtb")).SetAsString(ds.FieldByName(kConta)->AsString());
        manutencao->npqPowerParam.Param(QStringLiteral("pCodigoPessoa")).SetAsString(pessoa);
        // Each call commits on its own. If one throws, the loop stops there, and the accounts
        // moved before it remain moved.
        manutencao->Executar();
        // done: the row's person is now its own, so a second save leaves it alone
        ds.DisableControls();
        auto ligar = qScopeGuard([&] { ds.EnableControls(); });
        // The post runs BeforePost again, and with the original equal to the person the row drops
        // from changed to normal. The disabled controls keep this edit from being counted as the
        // user's.
        ds.Edit();
        ds.FieldByName(kOriginal)->SetValue(ds.FieldByName(kPessoa)->Value());
        ds.Post();
    }
    ds.MergeChangeLog();
}

void TVornDPManutencaoContaCtbGeral::actCancelarExecute()
{
    TnClientDataSet& ds = *nClientDataSet;
    // The open edit is dropped first, so the new search starts from a dataset in browse state.
    if (ds.State() == dsEdit || ds.State() == dsInsert)
        ds.Cancel();
    if (ds.Active() && !ds.IsEmpty())
        Executar();
    // Comes last because Executar raises the flag for each candidate it finds.
    SetTeveAlteracao(false);
}
